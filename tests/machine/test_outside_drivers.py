"""Drivers from outside the firmware: those of network cards' option ROMs, and those that Driver#### options name."""

import pytest
from rig.boot_variables import timeout
from rig.machine import built_application
from test_advanced_mode import TABS, click, enter_setup, wait_for_value

ROMS = "/usr/lib/ipxe/qemu"


@pytest.mark.parametrize("card, rom", [("e1000", "efi-e1000.rom"), ("rtl8139", "efi-rtl8139.rom"),
                                       ("virtio-net-pci", "efi-virtio.rom")])
def test_a_cards_option_rom_driver_starts_and_its_forms_open(boot, card, rom):
    machine = enter_setup(boot, network=None, qemu_arguments=["-device", f"{card},romfile={ROMS}/{rom}"])
    click(machine, "Advanced", TABS)
    machine.press("end")
    click(machine, "iPXE (52:54:00:12:34:56)")
    wait_for_value(machine, "Name", "iPXE")


@pytest.mark.parametrize("drive", ["sticks", "disks"])
def test_a_driver_option_added_in_the_shell_runs_at_the_next_power_on(boot, drive):
    files = {"milestones.efi": built_application("MilestoneLog")}
    machine = boot(**{drive: [files]}, variables=[timeout(0)])
    machine.wait_for_text("Shell>")
    machine.type("bcfg driver add 0 fs0:\\milestones.efi Milestones\n")
    machine.wait_for_text("Target = 0000")
    assert "milestone:" not in machine.log
    machine.power_cycle()
    machine.wait_for_log(r"^board: Driver0000: EFI_SUCCESS")
    machine.wait_for_log(r"^milestone: ")
