"""Drivers from outside the firmware: those of network cards' option ROMs, and those that Driver#### options name."""

import struct
from pathlib import Path

import pytest
from rig.boot_variables import WAIT_FOR_EVER, timeout
from rig.machine import built_application
from test_advanced_mode import OUT_OF_THE_WAY, TABS, at_rest, click, enter_setup, wait_for_value
from tools.flashimage.variables import Variable

ROMS = Path("/usr/lib/ipxe/qemu")
ACTIVE, FORCE_RECONNECT = 0x1, 0x2


@pytest.mark.parametrize("card, rom", [("e1000", "efi-e1000.rom"), ("rtl8139", "efi-rtl8139.rom"),
                                       ("virtio-net-pci", "efi-virtio.rom")])
def test_a_cards_option_rom_driver_starts_and_its_forms_open(boot, card, rom):
    machine = enter_setup(boot, network=None, qemu_arguments=["-device", f"{card},romfile={ROMS / rom}"])
    click(machine, "Advanced", TABS)
    machine.press("end")
    click(machine, "iPXE (52:54:00:12:34:56)")
    wait_for_value(machine, "Name", "iPXE")


@pytest.mark.parametrize("drive, attributes", [("sticks", ACTIVE), ("disks", ACTIVE), ("sticks", 0)],
                         ids=["sticks", "disks", "inactive"])
def test_a_driver_option_added_in_the_shell_runs_at_the_next_power_on_while_it_is_active(boot, drive, attributes):
    files = {"milestones.efi": built_application("MilestoneLog")}
    machine = boot(**{drive: [files]}, variables=[timeout(0)])
    machine.wait_for_text("Shell>")
    machine.type("bcfg driver add 0 fs0:\\milestones.efi Milestones\n")
    machine.wait_for_text("Target = 0000")
    # The shell says so before the option and the order that names it reach the flash.
    machine.wait_until(lambda: machine.variable("Driver0000") and machine.variable("DriverOrder"),
                       "the driver option and its order in the flash")
    assert "milestone:" not in machine.log
    if attributes & ACTIVE:
        machine.power_cycle()
        machine.wait_for_log(r"^board: Driver0000: EFI_SUCCESS")
        machine.wait_for_log(r"^milestone: ")
        return
    option = machine.variable("Driver0000")
    machine.power_off()
    machine.set_variables(Variable("Driver0000", struct.pack("<I", attributes) + option[4:]))
    machine.power_on()
    machine.wait_for_text("Shell>")
    assert "milestone:" not in machine.log and "board: Driver0000" not in machine.log


def driver_of_rom(rom):
    """The driver image in a card's option ROM, as a file that a driver option can name."""
    data = (ROMS / rom).read_bytes()
    start = 0
    while True:
        header = start + struct.unpack_from("<H", data, start + 0x18)[0]
        size = struct.unpack_from("<H", data, header + 0x10)[0] * 512
        if data[header + 0x14] == 3:  # the code type of an EFI image
            return data[start + struct.unpack_from("<H", data, start + 0x16)[0]:start + size]
        start += size


def add_ipxe_driver_option(machine):
    """In the shell that the machine booted, for the driver that the stick holds as ipxe.efi."""
    machine.wait_for_text("Shell>")
    machine.type("bcfg driver add 0 fs0:\\ipxe.efi iPXE\n")
    machine.wait_for_text("Target = 0000")
    machine.wait_until(lambda: machine.variable("Driver0000") and machine.variable("DriverOrder"),
                       "the driver option and its order in the flash")


def open_other_drivers(machine, shown="Other Drivers"):
    """From the power-on screen, the end of the Advanced tab, where other drivers' form sets are listed."""
    machine.wait_for_post()
    machine.press("del")
    machine.wait_for_text("Hardware Monitor")
    machine.move(OUT_OF_THE_WAY)
    click(machine, "Advanced", TABS)
    machine.press("end")
    at_rest(machine, shown)


@pytest.mark.parametrize("attributes", [ACTIVE, ACTIVE | FORCE_RECONNECT], ids=["kept", "reconnected"])
def test_a_driver_option_that_asks_for_a_reconnection_takes_the_card_that_another_driver_holds(boot, attributes):
    """The machine's virtio card has no ROM, so the firmware's own driver holds it until every controller is connected
    again."""
    machine = boot(sticks=[{"ipxe.efi": driver_of_rom("efi-virtio.rom")}], variables=[timeout(0)])
    add_ipxe_driver_option(machine)
    option = machine.variable("Driver0000")
    machine.power_off()
    assert struct.unpack_from("<I", option)[0] == ACTIVE
    machine.set_variables(Variable("Driver0000", struct.pack("<I", attributes) + option[4:]), timeout(WAIT_FOR_EVER))

    machine.power_on()
    machine.wait_for_log(r"^board: Driver0000: EFI_SUCCESS")
    open_other_drivers(machine)
    if attributes & FORCE_RECONNECT:
        click(machine, "iPXE (52:54:00:12:34:56)")
        wait_for_value(machine, "Name", "iPXE")
    else:
        assert machine.screen().find("HTTP Boot Configuration") and not machine.screen().find("iPXE")
