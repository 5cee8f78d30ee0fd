"""The logo, the text screen behind it, and the logo's hand-over to the operating system."""

import io
import struct
import subprocess
from uuid import UUID

import numpy
import pytest
from PIL import Image
from rig.boot_variables import WAIT_FOR_EVER, timeout
from rig.machine import DEFAULT_LOADER, built_application, built_file, raw_file
from rig.settings import QuietBoot, quiet_boot
from tools.flashimage.files import SectionType

PROMPT = "Please press DEL or F2 to enter UEFI BIOS setting"
BOOT_LOGO = UUID("7BB28B99-61BB-11D5-9A5D-0090273FC14D")
SETUP_ENTERED = "^status: progress 03050007"
LOADER_STICK = {DEFAULT_LOADER: built_application("ReportingLoader")}


def picture_of(file_name):
    return Image.open(io.BytesIO(built_file(file_name).section(SectionType.RAW))).convert("RGB")


def encode(picture, image_format):
    data = io.BytesIO()
    picture.save(data, image_format, quality=95)
    return data.getvalue()


def mean_error(screen, picture, left, top):
    shown = screen.pixels[top : top + picture.height, left : left + picture.width]
    return abs(numpy.asarray(picture.convert("RGB"), int) - shown).mean()


@pytest.mark.parametrize("image_format, tolerance", [("BMP", 0), ("JPEG", 3)])
def test_the_logo_shows_with_its_prompt_and_tab_gives_the_text_screen(boot, image_format, tolerance):
    data = encode(picture_of("BootLogo"), image_format)
    logo = Image.open(io.BytesIO(data))
    machine = boot(add=[raw_file(BOOT_LOGO, data)], variables=[quiet_boot(QuietBoot.LOGO), timeout(WAIT_FOR_EVER)])
    machine.wait_for_text(PROMPT)
    # A small logo has its centre at 38.2 % of the screen's height.
    assert mean_error(machine.screen(), logo, (1024 - logo.width) // 2, 293 - logo.height // 2) <= tolerance

    machine.press("tab")
    small_logo, grid_corner = picture_of("PostLogo"), (112, 89)
    machine.wait_for_screen(lambda screen: mean_error(screen, small_logo, *grid_corner) < 3, "the small logo")
    assert not machine.screen().find(PROMPT)


def made_by(command, picture):
    """The picture as another program writes it, from a PPM file on its input."""
    ppm = io.BytesIO()
    picture.save(ppm, "PPM")
    return subprocess.run([*command], input=ppm.getvalue(), stdout=subprocess.PIPE, check=True).stdout


def top_down(bmp):
    """A bitmap with its rows from the top, which no program at hand writes: the height turns negative."""
    offset, width, height, bits = struct.unpack_from("<10xI4xiixxH", bmp)
    row_size = (width * bits + 31) // 32 * 4
    rows = [bmp[offset + row * row_size : offset + (row + 1) * row_size] for row in range(height)]
    return bmp[:22] + struct.pack("<i", -height) + bmp[26:offset] + b"".join(reversed(rows))


CONVERT = ["convert", "ppm:-"]
REFUSED_LOGOS = {
    "progressive JPEG": ["cjpeg", "-progressive"],
    "grey JPEG": ["cjpeg", "-grayscale"],
    "4:2:2 JPEG": ["cjpeg", "-sample", "2x1"],
    "run-length BMP": [*CONVERT, "-type", "Palette", "-compress", "RLE", "bmp3:-"],
    "16-bit BMP": [*CONVERT, "-define", "bmp:subtype=RGB565", "bmp:-"],
    "32-bit BMP": [*CONVERT, "-alpha", "on", "-type", "TrueColorAlpha", "bmp:-"],
    "top-down BMP": [*CONVERT, "-type", "TrueColor", "bmp3:-"],
}
ACCEPTED_LOGOS = {
    "4:2:0 JPEG": (["cjpeg"], 3),
    "4:4:4 JPEG": (["cjpeg", "-sample", "1x1"], 3),
    "optimised JPEG": (["cjpeg", "-optimize"], 3),
    "JPEG with restarts": (["cjpeg", "-restart", "1"], 3),
    "ImageMagick's JPEG": ([*CONVERT, "jpg:-"], 3),
    "24-bit BMP": ([*CONVERT, "-type", "TrueColor", "bmp3:-"], 0),
    "8-bit BMP": ([*CONVERT, "-type", "Palette", "-compress", "none", "bmp3:-"], 0),
}


@pytest.mark.parametrize(
    "kind, mode",
    [pytest.param(kind, QuietBoot.LOGO, id=kind) for kind in REFUSED_LOGOS]
    + [
        pytest.param(kind, QuietBoot.LOGO_KEPT_FOR_OS, id=f"{kind} kept for the OS")
        for kind in ("progressive JPEG", "run-length BMP")
    ],
)
def test_a_logo_that_the_decoders_refuse_leaves_the_prompt_and_setup_opens(boot, kind, mode):
    data = made_by(REFUSED_LOGOS[kind], picture_of("BootLogo"))
    if kind == "top-down BMP":
        data = top_down(data)
    machine = boot(add=[raw_file(BOOT_LOGO, data)], variables=[quiet_boot(mode), timeout(WAIT_FOR_EVER)])
    machine.wait_for_text(PROMPT)
    assert not machine.screen().pixels[:600].any()
    machine.press("del")
    machine.wait_for_log(SETUP_ENTERED)


@pytest.mark.parametrize("kind", ACCEPTED_LOGOS)
def test_a_logo_that_the_decoders_take_shows_with_the_prompt(boot, kind):
    command, tolerance = ACCEPTED_LOGOS[kind]
    data = made_by(command, picture_of("BootLogo"))
    logo = Image.open(io.BytesIO(data))
    machine = boot(add=[raw_file(BOOT_LOGO, data)], variables=[quiet_boot(QuietBoot.LOGO), timeout(WAIT_FOR_EVER)])
    machine.wait_for_text(PROMPT)
    assert mean_error(machine.screen(), logo, (1024 - logo.width) // 2, 293 - logo.height // 2) <= tolerance


# Logos a pixel larger than the screen, which the build refuses and a board's own file may still bring.
TOO_LARGE_LOGOS = {
    "8-bit BMP a pixel too tall": (ACCEPTED_LOGOS["8-bit BMP"][0], (400, 769)),
    "8-bit BMP a pixel too wide": (ACCEPTED_LOGOS["8-bit BMP"][0], (1025, 300)),
    "24-bit BMP a pixel too wide": (ACCEPTED_LOGOS["24-bit BMP"][0], (1025, 100)),
    "baseline JPEG of 1920x1080": (["cjpeg"], (1920, 1080)),
}


@pytest.mark.parametrize("kind", TOO_LARGE_LOGOS)
def test_a_full_screen_logo_larger_than_the_screen_leaves_its_mode_and_the_prompt(boot, kind):
    command, size = TOO_LARGE_LOGOS[kind]
    data = made_by(command, picture_of("BootLogo").resize(size))
    machine = boot(add=[raw_file(BOOT_LOGO, data)], variables=[quiet_boot(QuietBoot.LOGO), timeout(WAIT_FOR_EVER)])
    machine.wait_for_text(PROMPT)
    screen = machine.screen()
    assert screen.pixels.shape[:2] == (768, 1024)
    assert not screen.pixels[:600].any()
    machine.press("tab")
    small_logo, grid_corner = picture_of("PostLogo"), (112, 89)
    machine.wait_for_screen(lambda screen: mean_error(screen, small_logo, *grid_corner) < 3, "the small logo")
    assert machine.screen().pixels.shape[:2] == (768, 1024)


@pytest.mark.parametrize("sampling", ["2x2", "1x1"])
def test_a_large_logo_is_reduced_into_the_logo_box_as_another_program_reduces_it(boot, sampling):
    box = (1024 * 4 // 10, 768 * 4 // 10)
    large = picture_of("BootLogo").resize((4000, 3000), Image.BICUBIC)
    data = made_by(["cjpeg", "-sample", sampling], large)
    resize = ["convert", "-", "-resize", "{}x{}!".format(*box), "ppm:-"]
    reduced = Image.open(io.BytesIO(subprocess.run(resize, input=data, stdout=subprocess.PIPE, check=True).stdout))
    variables = [quiet_boot(QuietBoot.LOGO_KEPT_FOR_OS), timeout(WAIT_FOR_EVER)]
    # The large logo needs the room of the setup's pictures and font, which the power-on screen does without.
    machine = boot(add=[raw_file(BOOT_LOGO, data)], remove=["SetupImages", "SetupFont"], variables=variables)
    machine.wait_for_text(PROMPT)
    assert mean_error(machine.screen(), reduced, (1024 - box[0]) // 2, 293 - box[1] // 2) <= 4


def test_the_booted_image_finds_the_logo_in_the_boot_graphics_table(boot):
    variables = [quiet_boot(QuietBoot.LOGO_KEPT_FOR_OS), timeout(5)]
    machine = boot(sticks=[LOADER_STICK], variables=variables)
    post_screen = machine.wait_for_screen(lambda screen: screen.find(PROMPT) and screen, "the logo")
    table = machine.read_memory(int(machine.wait_for_log(r"^loader: .*bgrt=(\w+)")[1], 16), 56)

    assert table[:4] == b"BGRT" and sum(table) % 256 == 0
    displayed, address, left, top = struct.unpack_from("<BxQII", table, 38)
    (size,) = struct.unpack("<2xI", machine.read_memory(address, 6))
    bitmap = Image.open(io.BytesIO(machine.read_memory(address, size)))
    assert displayed == 1
    assert bitmap.width == 1024 * 4 // 10 and bitmap.getbbox()
    assert mean_error(post_screen, bitmap, left, top) == 0


@pytest.mark.parametrize("image_format", ["BMP", "JPEG"])
def test_a_truncated_logo_draws_nothing_and_the_boot_goes_on(boot, image_format):
    data = encode(picture_of("BootLogo"), image_format)
    truncated = raw_file(BOOT_LOGO, data[: len(data) // 2])
    machine = boot(add=[truncated, "MilestoneLog"], sticks=[LOADER_STICK], variables=[timeout(2)])
    machine.wait_for_log("^milestone:")
    above_the_prompt = machine.screen().pixels[:600]
    assert not above_the_prompt.any()
    machine.wait_for_log("^loader:")
