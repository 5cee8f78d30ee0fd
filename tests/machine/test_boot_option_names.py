"""Boot options as an operating system's boot manager writes them onto an NVMe drive, named after that drive from its
identify data, in the lists that show them: the boot menu, the boot-order slots, their drop-down and the change list."""

import pytest
from rig.boot_variables import WAIT_FOR_EVER, boot_option, boot_order, short_form_path, timeout
from rig.screen import Box
from test_advanced_mode import PAGE, TABS, at_rest, click
from test_boot import LOADER
from tools.demo_machine.drives import Disk

BOOT_MENU = Box(256, 340, 768, 640)
CHANGES = Box(256, 340, 768, 580)
LOADER_PATH = "EFI/debian/grubx64.efi"
# A label of a hundred characters, as long as the one that filled the whole boot menu.
LONG_LABEL = ("Linux wrote this " * 6)[:100]
OPTIONS = 12


def labels(label):
    """The first option has the label, the others are told apart by a number in front."""
    return [label] + [f"{index} {label}"[:len(label)] for index in range(1, OPTIONS)]


def nvme_machine(new_machine, folder, serial, label):
    # The device path and the description that Linux's boot manager writes for "-d /dev/nvme0n1 -p N -L label".
    disk = Disk(folder / "nvme.img").create({LOADER_PATH: LOADER})
    drive = ["-drive", f"if=none,id=nvme-media,format=raw,file={disk.path}"]
    machine = new_machine(qemu_arguments=[*drive, "-device", f"nvme,serial={serial},drive=nvme-media"])
    path = short_form_path(disk, LOADER_PATH)
    options = [boot_option(0x10 + index, text, path) for index, text in enumerate(labels(label))]
    machine.set_variables(timeout(WAIT_FOR_EVER), boot_order(*range(0x10, 0x10 + OPTIONS)), *options)
    return machine.power_on()


def shows_inside(machine, text, box):
    found = machine.screen().find(text, box)
    return found and box.top <= found.top and found.bottom <= box.bottom


# The serial number of the drive takes from three to all of its twenty characters; the model is QEMU's.
@pytest.mark.parametrize("serial, label", [("ta1", "Linux wrote this"), ("S4EWNX0R123456789012", "Linux wrote this"),
                                           ("ta1", LONG_LABEL)], ids=["short serial", "full serial", "long label"])
def test_names_from_an_nvme_drive_fit_every_list_and_scroll(new_machine, tmp_path, serial, label):
    machine = nvme_machine(new_machine, tmp_path, serial, label)
    machine.wait_for_post()
    machine.press("f8")
    machine.wait_for_text(labels(label)[1][:30], BOOT_MENU)
    if label != LONG_LABEL:
        machine.wait_for_text(f"{label} ({serial}-QEMU NVMe Ctrl-0)", BOOT_MENU)
    machine.screen().save(machine.folder / "boot-menu.png")
    machine.press("end")
    machine.wait_until(lambda: shows_inside(machine, "Enter Setup", BOOT_MENU), "the boot menu's last row in view")

    machine.power_cycle()
    machine.wait_for_post()
    machine.press("del")
    machine.wait_for_text("Hardware Monitor")
    click(machine, "Boot", TABS)
    click(machine, "Boot Option #1")
    machine.screen().save(machine.folder / "boot-tab.png")
    machine.press("enter")
    machine.wait_for_text(labels(label)[1][:30], PAGE)
    machine.screen().save(machine.folder / "drop-down.png")
    machine.wheel(3 * OPTIONS)
    machine.wait_until(lambda: shows_inside(machine, labels(label)[-1][:20], PAGE), "the last option in view")
    machine.screen().save(machine.folder / "drop-down-scrolled.png")
    machine.press("esc")
    machine.wait_for_text_gone(labels(label)[-1][:20], PAGE)

    # "-" on a slot steps its value to the option after it.
    machine.press("minus")
    machine.press("f10")
    at_rest(machine, "Boot Option #1 [", CHANGES)
    machine.screen().save(machine.folder / "change-list.png")
    machine.wait_for_text(f"]->[{labels(label)[1][:7]}", CHANGES)
    # A line longer than the log keeps shortens both names, and says so.
    old, new = (f"{text} ({serial}-QEMU NVMe Ctrl-0)" for text in labels(label)[:2])
    whole = len(f"Boot Option #1 [{old}]->[{new}]") <= 99
    machine.wait_for_text(f"{new[-12:]}]" if whole else "...]", CHANGES)
