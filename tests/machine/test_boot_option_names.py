"""Boot options named after their drive or card in the lists that show them: the boot menu, the boot-order slots, their
drop-down and the change list. Those that an operating system's boot manager writes onto an NVMe drive and those that
the firmware makes for two drives alike, from the drive's identify data; and those that a network driver makes for each
card, from the card's address."""

import re
import struct
import subprocess

import pytest
from rig.boot_variables import WAIT_FOR_EVER, boot_option, boot_order, short_form_path, timeout, utf16
from rig.screen import Box
from test_advanced_mode import OUT_OF_THE_WAY, PAGE, TABS, at_rest, click, enter_setup
from test_boot import LOADER
from tools.demo_machine.drives import Disk
from tools.flashimage.variables import Variable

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


def esp_on_second_partition(path):
    """A drive as an installer lays it out with the standard tools: a small first partition, then the system partition."""
    path.write_bytes(bytes(64 * 1024 * 1024))
    subprocess.run(["sgdisk", "-n", "1:2048:+8M", "-t", "1:8300", "-n", "2:0:0", "-t", "2:ef00", str(path)], check=True,
                   capture_output=True)
    info = subprocess.run(["sgdisk", "-i", "2", str(path)], check=True, capture_output=True, text=True).stdout
    first, last = (int(re.search(f"{which} sector: (\\d+)", info)[1]) for which in ["First", "Last"])
    subprocess.run(["mkfs.vfat", f"--offset={first}", "-n", "ESP", str(path), str((last - first + 1) // 2)], check=True,
                   capture_output=True)


def nvme_drive(index, image):
    return ["-drive", f"if=none,id=twin{index},format=raw,file={image}", "-device",
            f"nvme,serial=twin{index},drive=twin{index}"]


def sata_drive(index, image):
    return ["-drive", f"if=none,id=twin{index},format=raw,file={image}", "-device",
            f"ide-hd,drive=twin{index},bus=ide.{index}"]


def usb_drive(index, image):
    return ["-drive", f"if=none,id=twin{index},format=raw,file={image}", "-device",
            f"usb-storage,drive=twin{index},removable=on"]


# What tells the board's options for the system partitions of two drives alike apart, and what their names share.
TWINS = [(nvme_drive, ["UEFI: twin0", "UEFI: twin1"], "-QEMU NVMe Ctrl-0, partition 2"),
         (sata_drive, ["UEFI: SATA disk 1", "UEFI: SATA disk 2"], ", partition 2")]


def stored_order(machine):
    return [number for (number,) in struct.iter_unpack("<H", machine.variable("BootOrder"))]


def description_of(option):
    return option[6:].decode("utf-16-le", "replace").split("\0")[0]


def renamed(machine, number, description):
    name = f"Boot{number:04X}"
    option = machine.variable(name)
    return Variable(name, option[:6] + utf16(description) + option[6 + 2 * (len(description_of(option)) + 1):])


def machine_with_two(new_machine, tmp_path, drive):
    arguments = []
    for index in range(2):
        esp_on_second_partition(tmp_path / f"twin{index}.img")
        arguments += drive(index, tmp_path / f"twin{index}.img")
    return new_machine(variables=[timeout(WAIT_FOR_EVER)], qemu_arguments=arguments).power_on()


def exchange_the_first_two_slots(machine, names):
    """On the Boot tab, where the slots hold the two names, picks the first slot's option in the second's drop-down."""
    machine.wait_for_post()
    machine.press("del")
    machine.wait_for_text("Hardware Monitor")
    click(machine, "Boot", TABS)
    for slot, name in enumerate(names, 1):
        machine.wait_for_text(name[:20], machine.screen().row_of(at_rest(machine, f"Boot Option #{slot}")))
    machine.screen().save(machine.folder / "boot-tab.png")
    click(machine, "Boot Option #2")
    machine.press("enter")
    # The drop-down offers "Disabled" below the options, beside Fast Boot's value. It opens on the option of the slot,
    # and the one above it is the other drive's.
    machine.wait_until(lambda: len(machine.screen().find_all("Disabled", PAGE)) > 1, "the drop-down")
    machine.press("up", "enter")
    machine.wait_until(lambda: len(machine.screen().find_all("Disabled", PAGE)) == 1, "the drop-down to close")
    machine.wait_for_text(names[0][:20], machine.screen().row_of(at_rest(machine, "Boot Option #2")))


def save_listing_the_exchange(machine, starts):
    """F10 lists the first two slots with the starts of the texts of their options, each the other's; Ok stores it."""
    first, second, *rest = stored_order(machine)
    machine.press("f10")
    # Long lines break, and shorten both texts.
    for slot, (old, new) in enumerate([starts, starts[::-1]], 1):
        line = machine.screen().row_of(machine.wait_for_text(f"Boot Option #{slot} [{old}", CHANGES))
        machine.wait_for_text(f"]->[{new}", line)
    machine.screen().save(machine.folder / "change-list.png")
    machine.press("enter")
    machine.wait_for_post()
    assert stored_order(machine) == [second, first, *rest]


@pytest.mark.parametrize("drive, owns, shared", TWINS, ids=["nvme", "sata"])
def test_two_drives_alike_are_told_apart_and_their_exchange_is_listed_and_saved(new_machine, tmp_path, drive, owns,
                                                                                 shared):
    names = [own + shared for own in owns]
    machine = machine_with_two(new_machine, tmp_path, drive)
    machine.wait_for_post()
    # The options kept from before the board named the drive, as alike as they were then.
    machine.power_off()
    machine.set_variables(*(renamed(machine, number, "UEFI: Disk, partition 2") for number in stored_order(machine)[:2]))
    machine.power_on()
    machine.wait_for_post()
    machine.press("f8")
    machine.wait_for_text("Enter Setup", BOOT_MENU)
    machine.move(OUT_OF_THE_WAY)
    for name in names:
        machine.wait_for_text(name, BOOT_MENU)
    machine.screen().save(machine.folder / "boot-menu.png")

    machine.power_cycle()
    exchange_the_first_two_slots(machine, names)
    save_listing_the_exchange(machine, owns)


# Two sticks of one model on the same hub read alike even to their drive's name, and so are told apart by number.
def test_two_sticks_alike_that_trade_places_are_listed_by_their_numbers_and_saved(new_machine, tmp_path):
    machine = machine_with_two(new_machine, tmp_path, usb_drive)
    name = "UEFI: USB drive, partition 2"
    exchange_the_first_two_slots(machine, [name, name])
    save_listing_the_exchange(machine, [f"Boot{number:04X}: UEFI:" for number in stored_order(machine)[:2]])


def give_http_boot_address(machine, card, address):
    click(machine, "Advanced", TABS)
    machine.press("end")
    click(machine, f"HTTP Boot Configuration ({card})")
    label = at_rest(machine, "Boot URI")
    machine.click((label.right + 600, label.centre[1]))
    machine.move(OUT_OF_THE_WAY)
    machine.type(address + "\n")
    machine.wait_for_text(address[7:], machine.screen().row_of(label))
    machine.press("esc")
    at_rest(machine, f"HTTP Boot Configuration ({card})")


def stored_options(machine):
    return [machine.variable(f"Boot{number:04X}") for number in stored_order(machine)]


# The platform's own card beside a card of the platform's driver or of iPXE's, each with an option of one name.
@pytest.mark.parametrize("second", ["virtio-net-pci,romfile=", "e1000,romfile=/usr/lib/ipxe/qemu/efi-e1000.rom"],
                         ids=["virtio", "ipxe"])
def test_the_http_boot_options_of_two_cards_name_their_card(boot, second):
    cards = ["52:54:00:12:34:56", "52:54:00:12:34:57"]
    machine = enter_setup(boot, qemu_arguments=["-netdev", "user,id=second,restrict=on", "-device",
                                                f"{second},netdev=second,mac={cards[1]}"])
    for number, card in enumerate(cards):
        give_http_boot_address(machine, card, f"http://10.0.2.2/boot{number}.efi")
    machine.press("f10")
    machine.wait_for_text(f"Boot URI ({cards[1]}) []->[", CHANGES)
    machine.press("enter")
    machine.wait_for_post()
    made = [option for option in stored_options(machine) if description_of(option) == "UEFI HTTP"]
    mac_nodes = [bytes.fromhex("030b2500" + card.replace(":", "")) for card in cards]
    assert [[node in option for node in mac_nodes] for option in made] == [[True, False], [False, True]]

    machine.press("f8")
    machine.wait_for_text("Enter Setup", BOOT_MENU)
    machine.move(OUT_OF_THE_WAY)
    for card in cards:
        machine.wait_for_text(f"UEFI HTTP ({card})", BOOT_MENU)
    machine.screen().save(machine.folder / "boot-menu.png")
