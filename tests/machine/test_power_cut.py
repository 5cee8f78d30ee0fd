"""The power fails while a save is being written to the flash."""

from test_advanced_mode import TABS, click, enter_setup, wait_for_value
from test_save_and_exit import CHANGE, FAST_BOOT, SETUP_VENDOR, enable_fast_boot
from tools.flashimage.image import FlashImage
from tools.flashimage.variables import RECORD, STATE_ADDED, STATE_BEING_REPLACED

STATE_HEADER_WRITTEN = 0x7F


def cut_while_writing(flash, before, name):
    """Takes the flash back to the moment at which half of that variable's new record had been programmed.

    A save is over sooner than the machine can be switched off from outside, so the moment is made from the flash
    before and after it. Records are appended, so everything up to that one is as the save left it.
    """
    image = FlashImage.load(flash)
    store = image.variables
    start, end, _ = [record for record in store.records() if record[2].name == name][-1]
    cut = (start + RECORD.size + end) // 2
    assert set(before.data[start:end]) == {0xFF}, "the save has not written it"
    unwritten = {variable.name for offset, _, variable in store.records() if offset >= start}
    for offset, _, variable in before.records():
        if variable.name in unwritten and before.data[offset + 2] == STATE_ADDED:
            store.data[offset + 2] = STATE_BEING_REPLACED if variable.name == name else STATE_ADDED
    store.data[start + 2] = STATE_HEADER_WRITTEN
    store.data[cut:] = before.data[cut:]
    image.save(flash)


def reopen_setup(machine, fast_boot):
    machine.power_on()
    machine.wait_for_post()
    machine.press("del")
    click(machine, "Boot", TABS)
    wait_for_value(machine, "Fast Boot", fast_boot)


def press_save(machine):
    enable_fast_boot(machine)
    machine.press("f10")
    machine.wait_for_text(CHANGE)
    before = FlashImage.load(machine.flash).variables
    machine.press("enter")
    machine.wait_until(lambda: machine.variable("BiosEventLog"), "the save's last write")
    machine.power_off()
    return before


def test_the_machine_boots_opens_setup_and_can_save_again(boot):
    machine = enter_setup(boot)
    cut_while_writing(machine.flash, press_save(machine), "Setup")
    reopen_setup(machine, fast_boot="Disabled")

    cut_while_writing(machine.flash, press_save(machine), "BiosEventLog")
    reopen_setup(machine, fast_boot="Enabled")
    assert machine.variable("Setup", SETUP_VENDOR)[FAST_BOOT] == 1
    click(machine, "Last Modified", None)
    machine.wait_for_text("You have not made any changes")
