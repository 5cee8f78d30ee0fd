"""Updating the firmware from a USB stick and from a capsule, with the flash chip really rewritten."""

import struct
import subprocess
import zlib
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
RECOVERY_NOTICE = "The last BIOS update did not finish."
STORED_BOOT_VARIABLE = 3
CAPSULE_CRC, VOLUME_CHECKSUM = 30, 50
# Each byte is programmed on its own, which takes minutes on a busy machine.
FLASHING = 5 * TIMEOUT
ENTER_UTILITY = Variable("EnterVyxUpdate", b"\1", UUID("96569704-FCF8-4D11-9972-95C0E1FF65B7"), STORED_BOOT_VARIABLE)


@pytest.fixture
def update():
    return UPDATE_FILE.read_bytes()


def resealed(volume):
    """Sums the volume's header to zero again, as a tool that writes volumes does."""
    struct.pack_into("<H", volume, VOLUME_CHECKSUM, 0)
    struct.pack_into("<H", volume, VOLUME_CHECKSUM, -sum(struct.unpack_from("<36H", volume)) & 0xFFFF)


# Each changes one field of the board volume's header that the loader checks.
VOLUME_DAMAGES = {
    "checksum": lambda volume: volume.__setitem__(VOLUME_CHECKSUM, volume[VOLUME_CHECKSUM] ^ 1),
    "length": lambda volume: (struct.pack_into("<Q", volume, 32, len(volume) // 2), resealed(volume)),
    "header-length": lambda volume: (struct.pack_into("<H", volume, 48, 0x50), resealed(volume)),
    "signature": lambda volume: (volume.__setitem__(slice(40, 44), b"_FVX"), resealed(volume)),
}


def with_damaged_volume(update, damage):
    """The update with its board volume damaged, and the file's own checksum made right again."""
    file = bytearray(update)
    volume = file[HEADER_SIZE:]
    damage(volume)
    file[HEADER_SIZE:] = volume
    struct.pack_into("<I", file, CAPSULE_CRC, zlib.crc32(file[CAPSULE_CRC + 4:]))
    return bytes(file)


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
    answer(machine, "Ver. 4024", "left")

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
        **{f"{name}.cap": with_damaged_volume(update, damage) for name, damage in VOLUME_DAMAGES.items()},
    }
    machine = boot(sticks=[files], variables=[ENTER_UTILITY])
    answer(machine, "Please select the BIOS update method.", "enter")
    before = machine.flash.read_bytes()
    # The loader would refuse each damaged volume, so none of them is offered for flashing.
    verdicts = [("junk", "not a UEFI BIOS!"), ("damaged", "The file is damaged."),
                ("foreign", "The file is for another board."), ("checksum", "not a UEFI BIOS!"),
                ("length", "The loader would not start the file's board volume."),
                ("header-length", "not a UEFI BIOS!"), ("signature", "not a UEFI BIOS!")]
    for name, verdict in verdicts:
        read_file(machine, f"{name}.cap")
        machine.wait_for_text(verdict)
        machine.screen().save(machine.folder / f"{name}.png")
        answer(machine, verdict)
    read_file(machine, "failing.cap")
    answer(machine, "Ver. 4011")
    read_file(machine, "failing.cap")
    answer(machine, "Ver. 4011", "left")
    machine.wait_for_text("BIOS update failed!")
    answer(machine, "The chip is write-protected.")
    assert machine.flash.read_bytes() == before

    read_file(machine, "good.cap")
    answer(machine, "Ver. 4024", "left")
    wait_for_new_version(machine, update)


READ_QUESTION = "Do you want to read this file?"
UPDATE_QUESTION = "Do you really want to update BIOS?"


def open_file_list(boot, update):
    """The utility's list with the update file focused, after its question was once declined."""
    machine = boot(sticks=[{"good.cap": update}], variables=[ENTER_UTILITY])
    answer(machine, "Please select the BIOS update method.", "enter")
    click(machine, "good.cap", None)
    answer(machine, READ_QUESTION, "esc")
    return machine


def test_keys_typed_on_a_file_leave_its_question_until_it_has_been_read_and_the_flash_asks_with_no(boot, update):
    machine = open_file_list(boot, update)
    before = flashed_volume(machine)
    machine.press_unread("enter", "enter", "enter")
    machine.wait_for_text_shown(READ_QUESTION, 1)
    assert not machine.screen().find("Reading the file") and not machine.screen().find("Ver. 4024")

    machine.press("enter")
    machine.wait_for_text_shown(UPDATE_QUESTION, 1)
    machine.screen().save(machine.folder / "update-question.png")
    answer(machine, "Ver. 4024")
    machine.wait_for_text("good.cap")
    assert flashed_volume(machine) == before


def test_enter_hammered_on_the_file_list_never_flashes(boot, update):
    machine = open_file_list(boot, update)
    before = flashed_volume(machine)
    for _ in range(int(25 / 0.15)):
        machine.press_unread("enter", interval=0.15)
    machine.wait_for_text_shown("File Path: fs0:\\", 1)
    assert machine.log.count("board: flash driver of version 4024") >= 2, "the file was read and asked about"
    assert flashed_volume(machine) == before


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
    answer(machine, RECOVERY_NOTICE)
    machine.wait_for_text("Storage Device(s)")
    machine.press("esc")
    answer(machine, "Do you want to leave")
    machine.wait_for_post()


def stick_made_by_standard_tools(path, layout, files):
    """A stick image formatted by mkfs.vfat, bare or in the one partition of a table made by sgdisk."""
    subprocess.run(["truncate", "-s", "64M", path], check=True)
    offset = 0
    if layout == "gpt":
        offset = 2048
        subprocess.run(["sgdisk", "--new=1:2048:+60M", "--typecode=1:0700", path], check=True, capture_output=True)
        subprocess.run(["mkfs.vfat", "--offset", str(offset), "-n", "HOTSTICK", path, str(60 * 1024)], check=True,
                       capture_output=True)
    else:
        subprocess.run(["mkfs.vfat", "-n", "HOTSTICK", path], check=True, capture_output=True)
    for name, data in files.items():
        subprocess.run(["mcopy", "-i", f"{path}@@{offset * 512}", "-", f"::{name}"], input=data, check=True)
    return path


def plug_in(machine, path, name):
    machine.qmp.execute("blockdev-add", **{"driver": "raw", "node-name": f"{name}-media",
                                           "file": {"driver": "file", "filename": str(path)}})
    machine.qmp.execute("device_add", driver="usb-storage", id=name, drive=f"{name}-media", removable=True)


@pytest.mark.parametrize("layout, sticks", [("bare", 1), ("gpt", 1), ("bare", 0)],
                         ids=["bare", "gpt", "bare-into-no-drive"])
def test_the_drive_list_follows_sticks_that_are_plugged_in_and_pulled_out(new_machine, update, layout, sticks):
    machine = new_machine(sticks=[{"old.cap": update}] * sticks, variables=[ENTER_UTILITY])
    hot = stick_made_by_standard_tools(machine.folder / "hot.img", layout, {"new.cap": update})
    machine.power_on()
    answer(machine, "Please select the BIOS update method.", "enter")
    machine.wait_for_text("old.cap" if sticks else "File Path:")

    plug_in(machine, hot, "hot")
    click(machine, f"fs{sticks}:\\", None)
    machine.wait_for_text("new.cap")
    machine.wait_for_text(f"File Path: fs{sticks}:\\")

    if sticks:
        machine.qmp.execute("device_del", id="stick0")
        machine.wait_for_text_gone("fs1:\\")
        machine.wait_for_text("File Path: fs0:\\")
    read_file(machine, "new.cap")
    answer(machine, "Ver. 4024")

    machine.qmp.execute("device_del", id="hot")
    machine.wait_for_text("File Path: fs0:\\ (Drive not present)")
    assert not machine.screen().find("new.cap")


def test_a_long_name_wraps_within_its_column_and_a_long_path_keeps_to_its_line(boot, update):
    folders = ["Firmware-updates-for-the-desktop-board-of-the-office", "Release-candidates-of-this-spring-and-summer",
               "Signed-by-the-vendor-and-checked-by-the-department"]
    name = "A-long-capsule-name-for-the-next-release-of-the-board-with-a-date-2026-03-14.cap"
    machine = boot(sticks=[{"/".join(folders + [name]): update}], variables=[ENTER_UTILITY])
    answer(machine, "Please select the BIOS update method.", "enter")
    for folder in folders:
        click(machine, folder, None)
    machine.move((1000, 300))
    first = machine.wait_for_text("A-long-capsule-name")
    rest = machine.wait_for_text("2026-03-14.cap")
    assert rest.top > first.top and rest.left >= first.left - 1, "under the name, not under the date"
    path = machine.wait_for_text("File Path: fs0:\\...\\Release-candidates")
    assert path.bottom < 696
