"""The power fails while a save or an update is being written to the flash."""

import struct
from uuid import UUID

import pytest
from rig.machine import built_file
from test_advanced_mode import TABS, click, enter_setup, wait_for_value
from test_save_and_exit import CHANGE, FAST_BOOT, SETUP_VENDOR, enable_fast_boot
from test_update import (
    CAPSULE_PATH,
    ENTER_UTILITY,
    FLASH_UPDATE,
    FLASHING,
    MODEL,
    RECOVERY_NOTICE,
    UPDATE_FILE,
    answer,
    boot_mode,
    flashed_volume,
    read_file,
    wait_for_new_version,
)
from tools.flashimage import ovmf
from tools.flashimage.capsule import HEADER_SIZE, capsule, stamp_version
from tools.flashimage.files import File, align, read_size
from tools.flashimage.image import FlashImage, board_volume
from tools.flashimage.variables import RECORD, STATE_ADDED, STATE_BEING_REPLACED, Variable
from tools.flashimage.volume import HEADER_SIZE as VOLUME_HEADER_SIZE
from tools.flashimage.volume import Volume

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


# The update writes the volume in 64 progress reports, the header last.
CUT_VENDOR = UUID("5F0C3A92-8D1E-4B67-9A24-C3E7B1D05F68")
FIRST_BLOCKS, HALFWAY, ALL_BUT_THE_HEADER = 0, 31, 62


def update_cut_after(reports):
    """The update, with a flash driver that stops there as if the power had failed; and the variable that says where."""
    update = UPDATE_FILE.read_bytes()
    driver = stamp_version(built_file("CutFlash"), "4024")
    driver.guid = built_file("Flash").guid
    files = Volume(update[HEADER_SIZE:]).files() + [driver]
    return capsule(board_volume(files), MODEL), Variable("CutFlashAfter", struct.pack("<I", reports), CUT_VENDOR)


def wait_for_recovery(machine):
    """The recovery copy runs, with its own version everywhere, and the utility opens without its questions, saying
    why it is there."""
    machine.wait_for_log("^board: the board volume is half-written")
    machine.wait_for_log("^board: flash driver of version 4011")
    machine.wait_for_text(RECOVERY_NOTICE)
    machine.wait_for_text("Plug in the drive that holds the update file")
    machine.screen().save(machine.folder / "recovery.png")
    answer(machine, RECOVERY_NOTICE)
    machine.wait_for_text("Storage Device(s)")
    machine.wait_for_text("Version: 4011")
    assert not machine.screen().find("Please select the BIOS update method.")


def start_cut_update(boot, road, reports, beside=None):
    """Starts flashing an update that the power cut stops, from a file that the user picks or from a capsule. The stick
    holds the files beside it too."""
    cut, where = update_cut_after(reports)
    if road == "capsule":
        return boot(sticks=[{CAPSULE_PATH: cut, **(beside or {})}], variables=[boot_mode(FLASH_UPDATE), where])
    machine = boot(sticks=[{"cut.cap": cut, **(beside or {})}], variables=[ENTER_UTILITY, where])
    answer(machine, "Please select the BIOS update method.", "enter")
    read_file(machine, "cut.cap")
    answer(machine, "Ver. 4024", "left")
    return machine


@pytest.mark.parametrize(
    "road, reports",
    [("file", FIRST_BLOCKS), ("file", HALFWAY), ("file", ALL_BUT_THE_HEADER), ("capsule", HALFWAY)],
)
def test_a_power_cut_while_flashing_starts_the_recovery_copy_which_flashes_again(boot, road, reports):
    update = UPDATE_FILE.read_bytes()
    machine = start_cut_update(boot, road, reports, beside={"good.cap": update})
    machine.wait_for_log("^cut: the power fails", FLASHING)
    machine.power_off()
    assert flashed_volume(machine) != update[HEADER_SIZE:]

    machine.power_on()
    wait_for_recovery(machine)
    read_file(machine, "good.cap")
    answer(machine, "Ver. 4024", "left")
    wait_for_new_version(machine, update)
    machine.press("del")
    machine.wait_for_text("Version 1.00.4024")
    click(machine, "Main", TABS)
    wait_for_value(machine, "BIOS Version", "4024")


def test_a_second_cut_during_recovery_recovers_again_and_leaving_the_utility_keeps_recovering(boot):
    machine = start_cut_update(boot, "file", HALFWAY)
    for _ in range(2):
        machine.wait_for_log("^cut: the power fails", FLASHING)
        machine.power_cycle()
        wait_for_recovery(machine)
        read_file(machine, "cut.cap")
        answer(machine, "Ver. 4024", "left")
    machine.wait_for_log("^cut: the power fails", FLASHING)
    machine.power_cycle()
    wait_for_recovery(machine)

    machine.press("esc")
    answer(machine, "Do you want to leave")
    wait_for_recovery(machine)
    assert flashed_volume(machine) != UPDATE_FILE.read_bytes()[HEADER_SIZE:]


FAKE_VERSION = "6666"
FAKE_VENDOR = UUID("1D6C2B8E-4F37-4A90-8E15-B2C7D9A03F64")
LARGEST_FILLER = 0x4000


def fake_recovery_copy():
    """A board volume packed as the recovery copy is, whose only driver says which it is."""
    return ovmf.recovery_copy(board_volume([stamp_version(built_file("Flash"), FAKE_VERSION)])).pack()


def where_a_walk_meets_the_store(store):
    """A walk of the flash's upper half for firmware files reads the store's own header as a first file, and takes
    the next to begin where that one seems to end."""
    (header_length,) = struct.unpack_from("<H", store.data, 48)
    return align(header_length + read_size(store.data, header_length + 20), 8)


def put_in_variable_data(store, offset, data):
    """Variables that an operating system could have written, the last of which holds the data at that offset."""
    fillers = 0
    while True:
        free = max((end for _, end, _ in store.records()), default=0)
        name = f"Filler{fillers}"
        data_start = free + RECORD.size + 2 * (len(name) + 1)
        gap = offset - data_start
        assert gap >= 0, "the store's records already reach past the walk's second file"
        chunk = data if gap <= LARGEST_FILLER else b""
        store.set(Variable(name, b"\xff" * min(gap, LARGEST_FILLER) + chunk, FAKE_VENDOR))
        if chunk:
            return
        fillers += 1


def boot_with_the_board_volume_half_written(new_machine, change):
    machine = new_machine()
    image = FlashImage.load(machine.flash)
    image.board.data[:VOLUME_HEADER_SIZE] = b"\xff" * VOLUME_HEADER_SIZE
    change(image)
    image.save(machine.flash)
    return machine.power_on()


def fake_in_the_store(image):
    put_in_variable_data(image.variables, where_a_walk_meets_the_store(image.variables), fake_recovery_copy())


def fake_in_place_of_the_copy(image):
    (size,) = struct.unpack_from("<Q", image.code, 32)
    code = Volume(image.code[:size])
    code.replace(File.parse(fake_recovery_copy()))
    image.code = bytes(code.data) + image.code[size:]


def a_byte_of_the_copy_flipped(image):
    """One byte of the packed copy in OVMF's code volume."""
    code = bytearray(image.code)
    start = code.index(ovmf.RECOVERY_COPY_FILE.bytes_le)
    code[start + 0x2000] ^= 0x10
    image.code = bytes(code)


def test_with_neither_volume_sound_the_machine_says_so_and_stops(new_machine):
    machine = boot_with_the_board_volume_half_written(new_machine, a_byte_of_the_copy_flipped)
    machine.wait_for_text("Neither the board volume nor its recovery copy can be started.")
    machine.wait_for_text("The system has halted.")
    assert "board: the recovery copy in OVMF's code volume is damaged" in machine.log
    assert "holds no recovery copy" not in machine.log
    machine.screen().save(machine.folder / "halted.png")


def test_a_fake_recovery_copy_never_starts(new_machine):
    machine = boot_with_the_board_volume_half_written(new_machine, fake_in_the_store)
    wait_for_recovery(machine)
    machine.power_off()

    machine = boot_with_the_board_volume_half_written(new_machine, fake_in_place_of_the_copy)
    machine.wait_for_log("^board: the recovery copy is not the one that was built")
    machine.wait_for_text("Neither the board volume nor its recovery copy can be started.")
    machine.power_off()
    assert "flash driver of version " + FAKE_VERSION not in machine.log
