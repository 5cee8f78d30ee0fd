"""Updating the firmware from a USB stick and from a capsule, with the flash chip really rewritten."""

from uuid import UUID

import pytest
from rig.boot_variables import WAIT_FOR_EVER, timeout
from rig.machine import built_file
from rig.operator import TIMEOUT
from test_advanced_mode import TABS, click
from test_save_and_exit import SETUP_VENDOR
from tools.demo_machine.qemu import FIRMWARE_BUILD
from tools.flashimage.capsule import HEADER_SIZE, capsule
from tools.flashimage.image import BOARD_VOLUME_SIZE, board_volume
from tools.flashimage.variables import Variable

MODEL = "ORBIS K100M-Q"
UPDATE_FILE = FIRMWARE_BUILD / "ORBIS-K100M-Q-QIRO-4024.CAP"
CAPSULE_PATH = "EFI/UpdateCapsule/UPDATE.CAP"
FLASH_UPDATE, RECOVERY = 18, 32
STORED_BOOT_VARIABLE = 3
# Each byte is programmed on its own, which takes minutes on a busy machine.
FLASHING = 5 * TIMEOUT
ENTER_UTILITY = Variable("EnterVyxUpdate", b"\1", UUID("96569704-FCF8-4D11-9972-95C0E1FF65B7"), STORED_BOOT_VARIABLE)


@pytest.fixture
def update():
    return UPDATE_FILE.read_bytes()


def failing_update():
    driver = built_file("FailingFlash")
    driver.guid = built_file("Flash").guid
    return capsule(board_volume([driver]), MODEL)


def boot_mode(mode):
    return Variable("NextBootMode", bytes([mode]), SETUP_VENDOR, STORED_BOOT_VARIABLE)


def flashed_volume(machine):
    return machine.flash.read_bytes()[:BOARD_VOLUME_SIZE]


def answer(machine, text, *keys):
    machine.wait_for_text(text)
    machine.press(*keys, "enter")
    machine.wait_for_text_gone(text)


def read_file(machine, name):
    click(machine, name, None)
    answer(machine, "Do you want to read this file?")


def wait_for_new_version(machine, update):
    machine.wait_for_log("^board: flash driver of version 4024")  # the image's own, before it flashes
    machine.wait_for_log("^board: flash driver of version 4024", FLASHING)
    machine.wait_for_post()
    assert flashed_volume(machine) == update[HEADER_SIZE:]


def test_an_update_from_a_folder_runs_after_the_reset_with_its_settings(boot, update):
    machine = boot(sticks=[{"firmware/good.cap": update}], variables=[timeout(WAIT_FOR_EVER)])
    machine.wait_for_post()
    machine.press("del")
    click(machine, "Tool", TABS)
    click(machine, "Firmware Update Utility", None)
    answer(machine, "Please select the BIOS update method.", "enter")
    settings = machine.variable("Setup", SETUP_VENDOR)
    machine.wait_for_text("Version: 4011")
    click(machine, "<DIR>", None)
    read_file(machine, "good.cap")
    answer(machine, "Ver. 4024")

    wait_for_new_version(machine, update)
    assert machine.variable("Setup", SETUP_VENDOR) == settings
    machine.press("del")
    machine.wait_for_text("Version 1.00.4024")


def test_bad_files_and_a_no_change_nothing_and_a_good_file_still_flashes(boot, update):
    files = {
        "junk.cap": b"junk" * 999,
        "damaged.cap": update[:-1] + b"\0",
        "foreign.cap": capsule(board_volume([built_file("Flash")]), "OTHER BOARD"),
        "failing.cap": failing_update(),
        "good.cap": update,
    }
    machine = boot(sticks=[files], variables=[ENTER_UTILITY])
    answer(machine, "Please select the BIOS update method.", "enter")
    before = machine.flash.read_bytes()
    for name, verdict in ("junk", "not a UEFI BIOS!"), ("damaged", "not a proper BIOS!"), ("foreign", "not a proper BIOS!"):
        read_file(machine, f"{name}.cap")
        answer(machine, verdict)
    read_file(machine, "failing.cap")
    answer(machine, "Ver. 4011", "right")
    read_file(machine, "failing.cap")
    answer(machine, "Ver. 4011")
    machine.wait_for_text("BIOS update failed!")
    answer(machine, "The chip is write-protected.")
    assert machine.flash.read_bytes() == before

    read_file(machine, "good.cap")
    answer(machine, "Ver. 4024")
    wait_for_new_version(machine, update)


def test_with_secure_boot_an_unsigned_flash_driver_never_runs(boot, update):
    machine = boot(sticks=[{"good.cap": update}], variables=[ENTER_UTILITY], secure_boot=True)
    answer(machine, "Please select the BIOS update method.", "enter")
    read_file(machine, "good.cap")
    machine.wait_for_text("Selected file is not a UEFI BIOS!")
    assert "version 4024" not in machine.log


def test_the_flash_update_mode_flashes_its_capsule_unasked(boot, update):
    wait_for_new_version(boot(sticks=[{CAPSULE_PATH: update}], variables=[boot_mode(FLASH_UPDATE)]), update)


def test_a_capsule_that_fails_to_flash_is_no_success(boot):
    machine = boot(sticks=[{CAPSULE_PATH: failing_update()}], variables=[boot_mode(FLASH_UPDATE)])
    answer(machine, "BIOS update failed!")
    machine.wait_for_text("Storage Device(s)")


def test_leaving_the_recovery_mode_resets(boot):
    machine = boot(variables=[boot_mode(RECOVERY)])
    machine.wait_for_post()
    machine.wait_for_text("Storage Device(s)")
    machine.press("esc")
    answer(machine, "Do you want to leave")
    machine.wait_for_post()
