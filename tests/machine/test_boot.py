"""From the end of the power-on screen to a running loader."""

import re
import struct

import pytest
from rig.boot_variables import (
    WAIT_FOR_EVER,
    boot_next,
    boot_option,
    boot_order,
    hot_key,
    short_form_path,
    timeout,
)
from rig.machine import DEFAULT_LOADER, SYSTEMD_BOOT, built_application
from tools.flashimage.variables import Variable

LOADER = built_application("ReportingLoader")
SETUP_ENTERED = "^status: progress 03050007"
SCAN_F11 = 0x15


@pytest.fixture
def installed(new_machine):
    """Makes a machine with the loader on its disk, and an option for it for each optional data, numbered from 0x10."""

    def make(*optional_data, **options):
        machine = new_machine(disks=[{"EFI/os/loader.efi": LOADER}], **options)
        path = short_form_path(machine.disks[0], "EFI/os/loader.efi")
        boot_options = [boot_option(0x10 + index, "OS", path, data) for index, data in enumerate(optional_data)]
        machine.set_variables(timeout(0), boot_order(*range(0x10, 0x10 + len(boot_options))), *boot_options)
        return machine, boot_options

    return make


def next_loader(machine):
    """The BootCurrent and the optional data that the next loader to start sees."""
    match = machine.wait_for_log(r"^loader: option=(\w+) data=(\S*)")
    return int(match[1], 16), match[2]


def test_systemd_boot_starts_from_a_sata_disk_after_the_time_out(boot):
    files = {
        DEFAULT_LOADER: SYSTEMD_BOOT,
        "loader/loader.conf": b"timeout menu-force\n",
        "loader/entries/demo.conf": b"title Demo system\nefi /demo.efi\n",
        "demo.efi": LOADER,
    }
    machine = boot(disks=[files], variables=[timeout(1)])
    machine.wait_for_text("Demo system")
    machine.press("enter")
    machine.wait_for_log(r"^loader: .*/Sata\(")


def test_the_default_loader_starts_from_a_usb_stick(boot):
    machine = boot(sticks=[{DEFAULT_LOADER: LOADER}], variables=[timeout(0)])
    machine.wait_for_log(r"^loader: option=0000 .*/USB\(")


def test_without_a_loader_the_shell_starts(boot):
    boot(sticks=[{}], variables=[timeout(0)]).wait_for_text("UEFI Interactive Shell")


def test_boot_next_goes_first_and_a_loader_that_returns_is_followed_by_the_next(installed):
    machine, _ = installed(b"return", b"stay", b"return")
    machine.set_variables(boot_next(0x12))
    machine.power_on()
    assert [next_loader(machine) for _ in range(3)] == [(0x12, "return"), (0x10, "return"), (0x11, "stay")]
    assert machine.variable("BootNext") is None


def test_the_milestones_fire_in_order(installed):
    machine, _ = installed(b"return", b"stay", add=["MilestoneLog"])
    machine.power_on().wait_for_log("data=stay")
    start, returned = "3677770F", "8C12A959"
    expected = ["FEF8E123", "1CBFC9B6", "CAD40D6E", start, returned, "C48D651C", start]
    assert re.findall(r"MILESTONE: (\w+)", machine.log.upper()) == expected


def test_a_hot_key_boots_its_option(installed):
    machine, options = installed(b"first", b"second")
    machine.set_variables(timeout(WAIT_FOR_EVER), hot_key(0, options[1], SCAN_F11))
    machine.power_on().wait_for_post()
    machine.press("f11")
    assert next_loader(machine) == (0x11, "second")


def test_malformed_options_are_skipped(installed):
    machine, (good,) = installed(b"good")
    unterminated = struct.pack("<IH", 1, 4) + b"A\0" * 20
    path_beyond_the_end = good.data[:4] + struct.pack("<H", 0x7000) + good.data[6:]
    empty_node = boot_option(0, "Bad", b"\x04\x04\x00\x00" * 2).data
    for number, data in enumerate([b"\x01", unterminated, path_beyond_the_end, empty_node]):
        machine.set_variables(*(Variable(f"{kind}{number:04X}", data) for kind in ("Boot", "Driver", "Key")))
    machine.set_variables(boot_order(0, 1, 2, 3, 0x10))
    assert next_loader(machine.power_on()) == (0x10, "good")


@pytest.mark.parametrize("key", ["del", "f2"])
def test_a_key_asks_for_setup(boot, key):
    machine = boot(variables=[timeout(WAIT_FOR_EVER)])
    machine.wait_for_post()
    machine.press(key)
    machine.wait_for_log(SETUP_ENTERED)


def test_the_operating_system_asks_for_setup_once(installed):
    machine, _ = installed(b"stay")
    machine.set_variables(Variable("OsIndications", struct.pack("<Q", 1)))
    machine.power_on().wait_for_log(SETUP_ENTERED)
    assert "loader:" not in machine.log
    machine.power_cycle()
    assert next_loader(machine) == (0x10, "stay")
