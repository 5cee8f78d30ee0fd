"""Sticks that the update utility meets as people bring them: pulled out in the middle of a slow read, formatted by
the usual tools with and without a label, or with a file system that the firmware cannot read."""

import subprocess

import pytest
from test_advanced_mode import OUT_OF_THE_WAY, click
from test_update import ENTER_UTILITY, answer, plug_in
from tools.demo_machine.qemu import option_path

# A stick that reads this slowly takes most of a minute over a file this large.
SLOW_READ = 1_000_000
LARGE_FILE = 30 << 20


def formatted_stick(path, command, files=(), layout="bare"):
    """A stick image made by a formatting tool, bare or in the one partition of a table made by sgdisk, with files put
    on it by mtools."""
    subprocess.run(["truncate", "-s", "128M", path], check=True)
    start = 0
    if layout == "gpt":
        start = 2048 * 512
        subprocess.run(["sgdisk", "--new=1:2048:+120M", "--typecode=1:0700", path], check=True, capture_output=True)
        command = [*command, "--offset", "2048"]
    subprocess.run([*command, str(path), *([str(120 * 1024)] if layout == "gpt" else [])], check=True,
                   capture_output=True)
    for name, data in files:
        subprocess.run(["mcopy", "-i", f"{path}@@{start}", "-", f"::{name}"], input=data, check=True)
    return path


def stick_arguments(path, options=""):
    """QEMU's arguments for a stick that is there from power-on, with options of its drive such as ",readonly=on"."""
    return ["-drive", f"if=none,id=made-media,format=raw,file={path}{options}",
            "-device", "usb-storage,id=made,drive=made-media,removable=on"]


def plug_in_throttled(machine, path, name):
    """The stick behind a drive that reads at SLOW_READ bytes a second."""
    file = option_path(path)
    machine.qmp.add_drive(f"if=none,id={name}-media,format=raw,file={file},throttling.bps-read={SLOW_READ}")
    machine.qmp.execute("device_add", driver="usb-storage", id=name, drive=f"{name}-media", removable=True)


@pytest.mark.parametrize("layout", ["bare", "gpt"])
def test_a_stick_pulled_out_during_a_slow_read_leaves_no_ghost_in_the_list(new_machine, layout):
    machine = new_machine(variables=[ENTER_UTILITY])
    slow = formatted_stick(machine.folder / "slow.img", ["mkfs.vfat", "-n", "SLOW"],
                           [("large.cap", bytes(LARGE_FILE))], layout)
    machine.power_on()
    answer(machine, "Please select the BIOS update method.", "enter")
    machine.wait_for_text("File Path:")
    plug_in_throttled(machine, slow, "slow")
    click(machine, "large.cap", None)
    machine.wait_for_text("Do you want to read this file?")
    machine.press("enter")
    machine.wait_for_text("Reading the file")
    machine.screen().save(machine.folder / "reading.png")
    machine.qmp.execute("device_del", id="slow")
    answer(machine, "Reading failed!")
    machine.wait_for_text("File Path: fs0:\\ (Drive not present)")
    assert not machine.screen().find("large.cap")
    assert not machine.screen().find("fs0:\\ SLOW")

    again = formatted_stick(machine.folder / "again.img", ["mkfs.vfat", "-n", "AGAIN"], [("new.cap", b"new")])
    plug_in(machine, again, "again")
    # The move that followed the click came before the question and was dropped with what was typed ahead, so the
    # pointer still stands where the large file was listed, and where the new one will be.
    machine.move(OUT_OF_THE_WAY)
    machine.wait_for_text("new.cap")
    machine.wait_for_text("fs0:\\ AGAIN")
    assert not machine.screen().find("fs1:\\") and not machine.screen().find("USB drive [")


UNREADABLE = "USB drive [128 MB]: its file"


def test_each_stick_shows_its_label_and_one_that_the_firmware_cannot_read_is_named(new_machine):
    machine = new_machine(variables=[ENTER_UTILITY])
    formats = {
        "fat16": ["mkfs.vfat", "-F", "16", "-n", "SIXTEEN"],
        "fat32": ["mkfs.vfat", "-F", "32", "-n", "THIRTYTWO"],
        "plain": ["mkfs.vfat"],
        "exfat": ["mkfs.exfat", "-L", "EXSTICK"],
        "ntfs": ["mkntfs", "--force", "--fast", "--label", "NTSTICK"],
    }
    sticks = {name: formatted_stick(machine.folder / f"{name}.img", command) for name, command in formats.items()}
    machine.power_on()
    answer(machine, "Please select the BIOS update method.", "enter")
    machine.wait_for_text("File Path:")
    for name, path in sticks.items():
        plug_in(machine, path, name)
    machine.wait_for_text("SIXTEEN [127 MB]")
    machine.wait_for_text("THIRTYTWO [126 MB]")
    machine.wait_for_screen(lambda screen: len(screen.find_all(UNREADABLE)) == 2, "both unreadable sticks")
    screen = machine.screen()
    screen.save(machine.folder / "labels.png")
    assert screen.find(":\\ [127 MB]"), "the stick without a label"
    assert not screen.find("EXSTICK") and not screen.find("NTSTICK")

    for name in "exfat", "ntfs":
        machine.qmp.execute("device_del", id=name)
    machine.wait_for_text_gone(UNREADABLE)
