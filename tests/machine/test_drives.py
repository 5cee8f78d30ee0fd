"""Drive passwords and driver health on the board's simulated drives, and what the boot hooks leave for a loader."""

from uuid import UUID

from rig.boot_variables import WAIT_FOR_EVER, boot_option, boot_order, path_node, short_form_path, timeout
from rig.machine import DEFAULT_LOADER, built_application
from test_advanced_mode import TABS, at_rest, click, enter_setup, wait_for_value
from tools.flashimage.variables import BOOT_SERVICE_ACCESS, NON_VOLATILE, Variable

LOADER = built_application("ReportingLoader")
DISK = {DEFAULT_LOADER: LOADER}
DRIVE = "P0:QEMU HARDDISK"
LOADER_STARTED = r"^loader: .*/Sata\("

SIMULATED_DRIVES = UUID("5D0E8C47-93A1-4B6F-8E52-C7419AD3F068")
DRIVE_FAULT = Variable("DriveFault", b"\x01", SIMULATED_DRIVES, NON_VOLATILE | BOOT_SERVICE_ACCESS)
# PciRoot(0)/Pci(0x1F,2)/Sata(0,0xFFFF,0)
FIRST_SATA_PORT = (
    path_node(2, 1, bytes.fromhex("d041030a00000000"))
    + path_node(1, 1, b"\x02\x1f")
    + path_node(3, 0x12, bytes.fromhex("0000ffff0000"))
)


def test_a_drive_password_set_in_setup_is_asked_for_at_power_on(boot):
    machine = enter_setup(boot, disks=[DISK])
    click(machine, "Security")
    click(machine, DRIVE)
    wait_for_value(machine, "Security Enabled", "No")
    click(machine, "Set User Password")
    machine.wait_for_text("Create New Password")
    machine.type("sesame\nsesame\n\n")
    machine.wait_until(lambda: machine.variable("DriveSecurity0"), "the drive to take the password")
    machine.wait_for_text_gone("Create New Password")
    wait_for_value(machine, "Security Enabled", "Yes")

    machine.power_off()
    machine.set_variables(timeout(0))
    machine.power_on().wait_for_text(DRIVE)
    machine.wait_for_text("Enter User password:")
    for wrong in ("one", "two"):
        machine.type(wrong + "\n")
        machine.wait_for_text("Invalid Password")
        machine.press("enter")
        machine.wait_for_text_gone("Invalid Password")
    machine.type("three\n")
    machine.wait_for_text("Invalid Password. HDD is Locked")
    machine.press("enter")
    machine.wait_for_text("UEFI Interactive Shell")
    assert "loader:" not in machine.log

    machine.power_cycle()
    machine.wait_for_text("Enter User password:")
    machine.type("Sesame\n")
    machine.wait_for_log(LOADER_STARTED)


def test_a_faulty_drive_is_repaired_in_setup(boot):
    machine = boot(disks=[DISK], variables=[timeout(WAIT_FOR_EVER), DRIVE_FAULT])
    machine.wait_for_post()
    machine.press("del")
    click(machine, "Advanced", TABS)
    click(machine, "Driver Health")
    click(machine, "SATA Drives     Repair Required")
    click(machine, "QEMU HARDDISK     Repair Required")
    machine.wait_for_log("^drives: repaired")
    at_rest(machine, "QEMU HARDDISK     Healthy")


def test_a_failed_load_repairs_the_drive_and_is_tried_again(new_machine):
    machine = new_machine(disks=[{"os.efi": LOADER}])
    path = FIRST_SATA_PORT + short_form_path(machine.disks[0], "os.efi")
    machine.set_variables(timeout(0), DRIVE_FAULT, boot_option(0x10, "OS", path), boot_order(0x10))
    machine.power_on().wait_for_log("^drives: repaired")
    machine.wait_for_log("^loader: option=0010")


def test_a_loader_chosen_from_the_boot_menu_can_tell(boot):
    machine = boot(disks=[DISK], variables=[timeout(WAIT_FOR_EVER)])
    machine.wait_for_post()
    machine.press("f8")
    machine.wait_for_text("Please select boot device:")
    machine.press("enter")
    machine.wait_for_log("^menu: the loader sees")
    machine.wait_for_log(LOADER_STARTED)


def test_secure_boot_refuses_an_unsigned_loader_and_the_next_option_is_tried(boot):
    machine = boot(disks=[DISK], variables=[timeout(0)], secure_boot=True)
    machine.wait_for_text("Secure Boot Violation")
    machine.press("enter")
    machine.wait_for_log("^status: error 03051002")
    # The next option is the built-in shell, which loads, but declines to run under Secure Boot.
    machine.wait_for_log("^status: error 03051003")
    assert "loader:" not in machine.log
