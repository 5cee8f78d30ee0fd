"""Boot order changes on the easy page and from the defaults, as the save-and-exit list names them and as the flash keeps
them, also when the stick has been pulled out and plugged in again meanwhile."""

import struct
import subprocess
from uuid import UUID

import pytest
from rig.boot_variables import WAIT_FOR_EVER, boot_descriptions, timeout
from rig.screen import Box
from test_advanced_mode import OUT_OF_THE_WAY, TABS, at_rest, click, enter_setup, wait_for_value
from test_save_and_exit import confirm
from tools.demo_machine.qemu import option_path
from tools.flashimage.variables import Variable

RIGHT_COLUMN = Box(720, 90, 1012, 680)
CHANGES = Box(256, 340, 768, 580)
STICK, SHELL = "UEFI: USB drive", "UEFI Shell"
STICK_SIZE = 64 * 1024 * 1024
DEFAULT_ORDER_VENDOR = UUID("45CF35F6-0D6E-4D04-856A-0370A5B16F53")
GONE = 0x99


def stored_order(machine):
    return [number for (number,) in struct.iter_unpack("<H", machine.variable("BootOrder"))]


def format_bare(image):
    subprocess.run(["mkfs.vfat", "-n", "PLAIN", str(image)], check=True, capture_output=True)


def format_partitioned(image):
    subprocess.run(["sgdisk", "-n", "1:2048:0", "-t", "1:0700", str(image)], check=True, capture_output=True)
    subprocess.run(["mkfs.vfat", "--offset=2048", "-n", "PARTED", str(image)], check=True, capture_output=True)


def replug(machine, image):
    machine.qmp.execute("device_del", id="stick0")

    def is_unplugged():
        machine.qmp.execute("query-status")
        return any(event["event"] == "DEVICE_DELETED" and event["data"].get("device") == "stick0"
                   for event in machine.qmp.events)

    machine.wait_until(is_unplugged, "the stick to be unplugged")
    machine.qmp.add_drive(f"if=none,id=stick0-again,format=raw,file={option_path(image)}")
    machine.qmp.execute("device_add", driver="usb-storage", id="stick0", drive="stick0-again", removable=True)


def save_listing_the_shell_first(machine, second):
    """F10 lists the shell taking the stick's first place and `second` taking the shell's; Ok saves and resets."""
    machine.press("f10")
    machine.wait_for_text(f"Boot Option #1 [{STICK}", CHANGES)
    machine.wait_for_text(f"]->[{SHELL}]", CHANGES)
    machine.wait_for_text(f"Boot Option #2 [{SHELL}]->[{second}", CHANGES)
    machine.press("enter")
    machine.wait_for_post()


# The test rig's own stick, and sticks as the standard tools make them: bare, and with a partition table.
@pytest.mark.parametrize("make_stick", [None, format_bare, format_partitioned], ids=["mtools", "mkfs", "sgdisk"])
@pytest.mark.parametrize("is_replugged", [False, True], ids=["plugged", "replugged"])
def test_a_dragged_boot_order_is_listed_and_saved(new_machine, make_stick, is_replugged):
    machine = new_machine(variables=[timeout(WAIT_FOR_EVER)], sticks=[{}])
    image = machine.sticks[0].path
    if make_stick:
        image.write_bytes(bytes(STICK_SIZE))
        make_stick(image)
    machine = enter_setup(lambda **_: machine.power_on())
    machine.press("f7")
    machine.wait_for_text(STICK, RIGHT_COLUMN)
    before = stored_order(machine)
    if is_replugged:
        replug(machine, image)

    stick, shell = (at_rest(machine, name, RIGHT_COLUMN) for name in [STICK, SHELL])
    assert stick.top < shell.top
    machine.drag(stick, shell)
    machine.move(OUT_OF_THE_WAY)

    def is_reordered(screen):
        places = [screen.find(name, RIGHT_COLUMN) for name in [SHELL, STICK]]
        return all(places) and places[0].top < places[1].top

    machine.wait_for_screen(is_reordered, "the shell above the stick")
    save_listing_the_shell_first(machine, STICK)
    assert stored_order(machine) == before[::-1]


# An order kept from before may still name an option that has gone since.
@pytest.mark.parametrize("default, second", [([SHELL, GONE], "Disabled"), ([SHELL, STICK], STICK)],
                         ids=["leaving-the-stick-out", "naming-both"])
def test_the_default_boot_order_is_what_the_page_lists_and_the_flash_keeps(new_machine, default, second):
    machine = new_machine(variables=[timeout(WAIT_FOR_EVER)], sticks=[{}]).power_on()
    machine.wait_for_post()
    numbers = dict(zip(boot_descriptions(machine), stored_order(machine)))
    assert list(numbers) == [STICK, SHELL]
    machine.power_off()
    order = [numbers.get(name, name) for name in default]
    machine.set_variables(Variable("DefaultBootOrder", struct.pack(f"<{len(order)}H", *order), DEFAULT_ORDER_VENDOR))

    machine = enter_setup(lambda **_: machine.power_on())
    click(machine, "Boot", TABS)
    confirm(machine, "f5", "Load Optimized Defaults?")
    wait_for_value(machine, "Boot Option #1", SHELL)
    wait_for_value(machine, "Boot Option #2", second)
    save_listing_the_shell_first(machine, second)
    assert stored_order(machine) == [numbers[SHELL], numbers[STICK]]
    is_active = {name: machine.variable(f"Boot{number:04X}")[0] & 1 for name, number in numbers.items()}
    assert is_active == {STICK: int(second == STICK), SHELL: 1}
