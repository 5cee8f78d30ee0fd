"""The boot menus, the screen capture, the profile page and the on-screen keyboard."""

import io
import struct
import subprocess
import zlib

import numpy
import pytest
from PIL import Image
from rig.boot_variables import WAIT_FOR_EVER, boot_option, boot_order, short_form_path, timeout
from rig.machine import DEFAULT_LOADER, SYSTEMD_BOOT
from rig.screen import Box, Screen
from test_advanced_mode import OUT_OF_THE_WAY, PAGE, TABS, at_rest, click, enter_setup, wait_for_value
from test_boot import LOADER, next_loader
from test_easy_mode import ACTIVE_AND_HIDDEN
from test_fans_and_front_page import POPUP, TILES, open_front_page
from test_internet_update import made_stick
from test_update import plug_in
from test_update_sticks import formatted_stick, stick_arguments

DIALOG = Box(200, 200, 824, 640)
KEYBOARD = (301, 628)
KEY_FACE = (0x3C, 0x41, 0x46)


def answer(machine, message, key="enter"):
    at_rest(machine, message, None)
    machine.press(key)
    machine.wait_for_text_gone(message)


def choose(machine, name):
    """Clicks a system in the boot menu, which never lists the hidden one."""
    at_rest(machine, name, DIALOG)
    assert not machine.screen().find("Hidden system", DIALOG)
    click(machine, name, DIALOG)


def test_f8_boots_the_chosen_device_at_power_on_and_from_the_easy_page(new_machine):
    machine = new_machine(disks=[{"EFI/os/loader.efi": LOADER}])
    path = short_form_path(machine.disks[0], "EFI/os/loader.efi")
    options = [boot_option(0x10, "First system", path), boot_option(0x11, "Second system", path, b"return")]
    options.append(boot_option(0x12, "Hidden system", path, active=ACTIVE_AND_HIDDEN))
    machine.set_variables(timeout(WAIT_FOR_EVER), boot_order(0x12, 0x10, 0x11), *options)
    machine.power_on()
    machine.wait_for_post()
    machine.press("f8")
    choose(machine, "Second system")
    assert next_loader(machine) == (0x11, "return")

    machine.power_cycle()
    machine.wait_for_post()
    machine.press("del")
    machine.wait_for_text("Hardware Monitor")
    machine.press("f7")
    at_rest(machine, "Boot Priority", None)
    machine.press("f8")
    choose(machine, "Second system")
    assert next_loader(machine) == (0x11, "return")
    machine.wait_for_text_gone("Cancel")
    machine.wait_for_text("Boot Priority")
    click(machine, "Boot Menu(F8)", None)
    choose(machine, "First system")
    assert next_loader(machine) == (0x10, "")


def test_f12_saves_the_screen_from_inside_a_dialog(boot):
    machine = enter_setup(boot, sticks=[{}])
    machine.press("f5")
    at_rest(machine, "Load Optimized Defaults?", None)
    shown = machine.screen()
    machine.press("f12")
    answer(machine, "Please select the USB flash drive")
    answer(machine, "Screen Capture Successfully")
    machine.wait_for_text("Load Optimized Defaults?")

    (name,) = machine.sticks[0].list()
    saved = Screen(Image.open(io.BytesIO(machine.sticks[0].read(name))))
    assert numpy.array_equal(saved.pixels[300:], shown.pixels[300:])


def capture(machine):
    machine.press("f12")
    answer(machine, "Please select the USB flash drive")
    answer(machine, "Screen Capture Successfully")


def region(machine, box):
    return machine.screen().pixels[box.top : box.bottom, box.left : box.right]


def test_f12_gives_the_keys_back_to_an_open_panel_a_drop_down_and_the_easy_page(boot):
    machine = enter_setup(boot, sticks=[{}], qemu_arguments=["-rtc", "base=2027-03-14T10:00:00"])
    at_rest(machine, "System Language")
    machine.press("down", "enter")
    machine.wait_for_text("Cancel")
    capture(machine)
    machine.wait_for_text("Cancel")
    machine.press("up", "enter")
    machine.wait_for_text_gone("Cancel")
    wait_for_value(machine, "System Date", "03/15/2027")
    assert not machine.screen().find("Quit without saving?")

    machine.press("up", "enter")
    machine.wait_for_text("Deutsch")
    capture(machine)
    machine.press("enter")  # the drop-down has the focus again, and opens
    machine.wait_for_text("Deutsch")
    machine.press("left")
    machine.wait_for_text_gone("Deutsch")

    machine.press("f7")
    at_rest(machine, "K.M.P.", None)
    machine.press("tab")
    memory_profile = Box(170, 390, 360, 436)
    machine.wait_until(lambda: region(machine, memory_profile).max() > 0, "the easy page to be drawn")
    focused = region(machine, memory_profile)
    capture(machine)
    machine.wait_for_text("K.M.P.")
    assert numpy.array_equal(region(machine, memory_profile), focused)


def open_profiles(machine):
    click(machine, "Tool", TABS)
    click(machine, "Overclocking Profiles")
    machine.wait_for_text("File Path:")


def leave_profiles(machine):
    machine.press("esc")
    answer(machine, "Do you want to exit O.C. Profile?")


def save_as(machine, key, prompt):
    machine.press(key)
    at_rest(machine, prompt, None)
    machine.type("MYOC")
    machine.press("enter")
    answer(machine, "BIOS settings saved successfully!")


def load(machine, name, message):
    click(machine, name, None)
    answer(machine, "Do you want to load the BIOS settings?")
    answer(machine, message)


def test_a_profile_is_saved_exported_and_loaded_after_a_restart(boot):
    foreign = b"QCMOANOTHER BOARD\0" + bytes(100)
    machine = enter_setup(boot, sticks=[{"OTHER.CMO": foreign + struct.pack("<I", zlib.crc32(foreign))}])
    click(machine, "Tweaker", TABS)
    click(machine, "Overclock Tuner")
    machine.press("enter", "down", "enter")
    wait_for_value(machine, "Overclock Tuner", "Manual")
    open_profiles(machine)
    save_as(machine, "f2", "Save as a new file to the USB drive?")
    save_as(machine, "ctrl+f2", "Save the current BIOS setting as a new file")
    assert "Overclock Tuner [Manual]\r\n" in machine.sticks[0].read("MYOC_setting.txt").decode("utf-16")

    machine.power_cycle()
    machine.wait_for_post()
    machine.press("del")
    open_profiles(machine)
    load(machine, "OTHER.CMO", "(File is not for this platform)")
    load(machine, "MYOC.CMO", "BIOS settings loaded successfully!")
    leave_profiles(machine)
    machine.press("f10")
    machine.wait_for_text("Overclock Tuner [Auto]->[Manual]")


def test_the_on_screen_keyboard_is_dragged_and_types(boot):
    machine = enter_setup(boot)
    machine.press("f12")
    answer(machine, "Screen Capture Failed")  # there is no stick

    click(machine, "System Identity")
    machine.click((680, at_rest(machine, "System Name").centre[1]))
    left, top = KEYBOARD
    machine.wait_for_screen(lambda screen: screen.pixel(left + 8, top + 8) == KEY_FACE, "the keyboard")
    machine.drag((left + 50, top - 10), (left - 150, top - 210))
    left, top = left - 200, top - 200
    machine.wait_for_screen(lambda screen: screen.pixel(left + 8, top + 8) == KEY_FACE, "the keyboard to move")
    for row, column in [(1, 0), (1, 1), (0, 6), (1, 10)]:
        machine.click((left + 20 + 38 * column, top + 18 + 32 * row))
    machine.wait_for_screen(lambda screen: screen.pixel(left + 8, top + 8) != KEY_FACE, "the keyboard to go")
    machine.move(OUT_OF_THE_WAY)
    wait_for_value(machine, "System Name", "qw7")


@pytest.mark.parametrize("layout", ["bare", "gpt"])
def test_f12_on_a_write_protected_stick_says_so(boot, tmp_path, layout):
    stick = formatted_stick(tmp_path / "locked.img", ["mkfs.vfat", "-n", "LOCKED"], layout=layout)
    machine = enter_setup(boot, qemu_arguments=stick_arguments(stick, ",readonly=on"))
    machine.press("f12")
    answer(machine, "Please select the USB flash drive")
    at_rest(machine, "The USB flash drive is write-protected.", None)
    machine.screen().save(machine.folder / "write-protected.png")
    assert machine.screen().find("Screen Capture Failed")
    answer(machine, "The USB flash drive is write-protected.")


# A stick that writes this slowly takes ten seconds over a picture of the screen.
SLOW_WRITE = 300_000
CLUSTER = 4096


def used_stick(path, files=1600):
    """A stick formatted by mkfs.vfat on which files came and went, so that its free space lies in single clusters and
    a new file is written a cluster at a time."""
    subprocess.run(["truncate", "-s", "64M", path], check=True)
    subprocess.run(["mkfs.vfat", "-s", str(CLUSTER // 512), "-n", "USED", path], check=True, capture_output=True)
    folder = path.with_suffix(".files")
    folder.mkdir()
    for number in range(files):
        (folder / f"{number}.txt").write_bytes(bytes(CLUSTER))
    subprocess.run(["mmd", "-i", path, "::old"], check=True)
    subprocess.run(["mcopy", "-i", path, *sorted(folder.iterdir()), "::old/"], check=True)
    subprocess.run(["mdel", "-i", path, *[f"::old/{number}.txt" for number in range(0, files, 2)]], check=True)
    return path


def pictures(stick):
    listing = subprocess.run(["mdir", "-i", stick, "-a", "-b", "::"], capture_output=True, text=True, check=True)
    return [line for line in listing.stdout.splitlines() if line.endswith(".BMP")]


def test_f12_on_a_stick_pulled_during_the_write_says_it_failed_and_the_next_stick_takes_the_picture(boot, tmp_path):
    pulled = used_stick(tmp_path / "pulled.img")
    machine = enter_setup(boot, qemu_arguments=stick_arguments(pulled, f",throttling.bps-write={SLOW_WRITE}"))
    machine.press("f12")
    at_rest(machine, "Please select the USB flash drive", None)
    machine.press("enter")
    machine.wait_until(lambda: written_bytes(machine, "made") > 1 << 20, "the picture to be on its way")
    machine.qmp.execute("device_del", id="made")
    # The firmware's mass-storage driver waits out its own timeouts for the command that the stick took with it.
    machine.wait_for_text("Screen Capture Failed")
    machine.screen().save(machine.folder / "pulled.png")
    answer(machine, "USB flash drive is out of resources.")

    following = used_stick(tmp_path / "next.img")
    plug_in(machine, following, "next")
    machine.wait_until(lambda: capture_on_a_stick(machine), "a stick to take the picture")
    (picture,) = pictures(following)
    assert subprocess.run(["mtype", "-i", following, picture], capture_output=True, check=True).stdout[:2] == b"BM"


def capture_on_a_stick(machine):
    """Whether F12 found a stick, in which case the picture is taken."""
    machine.press("f12")
    choices = ["Please ensure that USB flash drive", "Please select the USB flash drive"]
    shown = machine.wait_until(lambda: next((text for text in choices if machine.screen().find(text)), None), "F12")
    answer(machine, shown)
    if shown == choices[0]:
        return False
    answer(machine, "Screen Capture Successfully")
    return True


def test_f12_on_a_stick_without_room_for_the_picture_leaves_none_of_it(boot, tmp_path):
    full = tmp_path / "full.img"
    machine = enter_setup(boot, qemu_arguments=made_stick(full, "full"))
    machine.press("f12")
    answer(machine, "Please select the USB flash drive")
    answer(machine, "USB flash drive is out of resources.")
    assert not pictures(full)


def written_bytes(machine, device):
    stats = machine.qmp.execute("query-blockstats")
    return sum(each["stats"]["wr_bytes"] for each in stats if f"/{device}/" in (each.get("qdev") or ""))


# A stick whose option setup cannot start: one without a loader, and one whose loader is not signed for Secure Boot.
EMPTY_STICK = ({"notes.txt": b"hello"}, "it holds no loader.")
REFUSED_STICK = ({DEFAULT_LOADER: SYSTEMD_BOOT}, "Secure Boot does not allow its loader.")
STICK = "UEFI: USB drive (64MB)"


# Each starts the stick's option and returns a text of the screen that setup shows again.
def from_the_boot_page(machine):
    click(machine, "Boot", TABS)
    machine.press("end")
    at_rest(machine, "Boot Override")
    machine.click(machine.screen().find_all(STICK, PAGE)[-1])
    return "Hardware Monitor"


def from_the_front_pages_tile(machine):
    open_front_page(machine)
    click(machine, "Boot Override", TILES)
    click(machine, STICK, POPUP)
    return "Boot Priority"


def from_easy_modes_boot_menu(machine):
    machine.press("f7")
    at_rest(machine, "Boot Priority", None)
    machine.press("f8")
    click(machine, STICK, DIALOG)
    return "Boot Menu(F8)"


@pytest.mark.parametrize(
    "stick, start",
    [(EMPTY_STICK, from_the_boot_page), (REFUSED_STICK, from_the_boot_page),
     (EMPTY_STICK, from_the_front_pages_tile), (REFUSED_STICK, from_easy_modes_boot_menu)],
    ids=["empty, boot page", "refused, boot page", "empty, front page", "refused, easy mode"],
)
def test_a_boot_option_started_from_setup_that_fails_says_why(boot, stick, start):
    files, reason = stick
    machine = enter_setup(boot, sticks=[files], secure_boot=True)
    back = start(machine)
    if stick is REFUSED_STICK:
        machine.wait_for_text("Secure Boot Violation")
        machine.press("enter")
    box = at_rest(machine, "Boot Failed", None)
    machine.wait_for_text(f"{STICK} could not start: {reason}")
    machine.screen().save(machine.folder / "failed.png")
    machine.click(machine.screen().find("Ok", Box(0, box.top, 1024, 768)))
    machine.wait_for_text_gone("Boot Failed")
    machine.wait_for_text(back)
