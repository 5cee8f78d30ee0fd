"""The demo board and the platform layer, without the product."""

import io
import lzma
import re
from uuid import UUID

import numpy
from PIL import Image
from rig.boot_variables import END_OF_PATH, boot_descriptions, boot_option, boot_order, path_node, utf16
from rig.machine import raw_file
from tools.art import render_png
from tools.demo_machine.qemu import BUILD, FIRMWARE_BUILD
from tools.demo_machine.state import refresh_flash
from tools.flashimage.image import FlashImage
from tools.flashimage.variables import Variable

LZMA_FILE = UUID("6E0B5A44-1C7F-4D92-8B35-A7F1D20C9E58")


def test_boot_options_follow_the_drives_and_leave_other_options_alone(boot):
    absent = path_node(4, 4, utf16("\\absent.efi")) + END_OF_PATH
    variables = [boot_option(0, "UEFI: Unplugged", absent), boot_option(1, "Installed", absent), boot_order(0, 1)]
    machine = boot(remove=["QiroSetup"], variables=variables, disks=[{}], sticks=[{}])
    for _ in range(2):
        machine.wait_for_post()
        first, *drives, last = boot_descriptions(machine)
        assert (first, sorted(drives), last) == ("Installed", ["UEFI: SATA disk 1", "UEFI: USB drive"], "UEFI Shell")
        machine.power_cycle()


def test_a_slow_reader_of_the_pointer_misses_no_click_or_notch(boot):
    machine = boot(remove=["QiroSetup"], add=["PointerProbe"])
    machine.wait_for_log("pointer: 512,384 state 0")
    machine.click((0, 767))
    machine.click((1023, 0), "right")
    machine.wheel(2)
    machine.wheel(-1)
    machine.drag((100, 100), (400, 160))
    machine.wait_for_log("pointer: 400,160 state 0")

    readings = re.findall(r"pointer: (\S+) state (\d+)", machine.log)[1:]
    clicks = [("0,767", state) for state in "060"] + [("1023,0", state) for state in "010"]
    notches = [("1023,0", state) for state in ("10", "0", "10", "0", "7", "0")]
    assert readings[:14] == clicks + notches + [("100,100", "0"), ("100,100", "6")]
    assert readings[-2:] == [("400,160", "6"), ("400,160", "0")]


def test_the_libraries_work_in_the_firmware(boot):
    packed = raw_file(LZMA_FILE, lzma.compress(b"again and again and again", lzma.FORMAT_ALONE))
    machine = boot(remove=["QiroSetup"], add=["LibraryProbe", packed])
    machine.wait_for_log("static constructors have run")
    machine.wait_for_log("unpacked again and again and again")
    machine.wait_for_log("half a picture is 0 pixels wide")
    machine.wait_for_log("probe: done")
    screen = machine.screen()

    cursor = Image.open(io.BytesIO(render_png(next((BUILD.parent / "data/art").rglob("2560-*.svg")).read_bytes())))
    expected = Image.alpha_composite(Image.new("RGBA", cursor.size, "#202830"), cursor.convert("RGBA")).convert("RGB")
    assert abs(numpy.asarray(expected, int) - screen.pixels[: cursor.height, : cursor.width]).max() <= 2

    counts = {"Fan speed 1380 RPM": 4, "Enabled": 4, "Fan speed 1880 RPM": 0, "1330": 0, "Disabled": 0}
    assert {text: len(screen.find_all(text)) for text in counts} == counts


def test_a_new_build_keeps_the_settings_and_an_unchanged_one_keeps_a_flashed_update(tmp_path):
    built, flash = tmp_path / "built.fd", tmp_path / "flash.fd"
    image = FlashImage.load(FIRMWARE_BUILD / "flash.fd")
    image.save(built)
    refresh_flash(tmp_path, built)

    used = FlashImage.load(flash)
    used.variables.set(Variable("Setting", b"kept"))
    used.board.append(raw_file(LZMA_FILE, b"flashed"))
    used.save(flash)
    refresh_flash(tmp_path, built)
    assert FlashImage.load(flash).board.data == used.board.data

    image.board.append(raw_file(LZMA_FILE, b"rebuilt"))
    image.save(built)
    refresh_flash(tmp_path, built)
    assert FlashImage.load(flash).board.data == image.board.data
    assert FlashImage.load(flash).variables.find("Setting").data == b"kept"
