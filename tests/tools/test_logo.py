"""The build's check of the pictures of the power-on screen, on pictures that cjpeg and ImageMagick write."""

import io
import random
import shlex
import struct
import subprocess
import sys
from pathlib import Path

import pytest
from PIL import Image

from tools.logo import PACKED_ROOM, ROOT, STORED_ROOM, LogoError, build_decoder, check_logo


@pytest.fixture(scope="module")
def decoder(tmp_path_factory):
    path = tmp_path_factory.mktemp("decoder") / "decode_picture"
    build_decoder(path)
    return path


def ppm_of(picture):
    data = io.BytesIO()
    picture.save(data, "PPM")
    return data.getvalue()


def ppm(size=(37, 21), noise=0):
    width, height = size
    shuffle = random.Random(width * height)
    picture = Image.new("RGB", size)
    picture.putdata([(7 * x % 256, 11 * y % 256, (200 - 5 * x + shuffle.randrange(noise + 1)) % 256)
                     for y in range(height) for x in range(width)])
    return ppm_of(picture)


def made_by(*command, picture=None):
    return subprocess.run(command, input=picture or ppm(), stdout=subprocess.PIPE, check=True).stdout


CONVERT = ("convert", "ppm:-")
REFUSED = {
    "progressive JPEG": (("cjpeg", "-progressive"), "progressive"),
    "grey JPEG": (("cjpeg", "-grayscale"), "greyscale"),
    "4:2:2 JPEG": (("cjpeg", "-sample", "2x1"), "4:2:2"),
    "arithmetic JPEG": (("cjpeg", "-arithmetic"), "arithmetic"),
    "RLE8 BMP": ((*CONVERT, "-type", "Palette", "bmp3:-"), "run-length"),
    "16-bit BMP": ((*CONVERT, "-define", "bmp:subtype=RGB565", "bmp:-"), "16-bit bitmap stored with bit fields"),
    "32-bit BMP": ((*CONVERT, "-alpha", "on", "-type", "TrueColorAlpha", "bmp:-"), "32-bit"),
}
ACCEPTED = {
    "4:2:0 JPEG": ("cjpeg",),
    "4:4:4 JPEG": ("cjpeg", "-sample", "1x1"),
    "optimised JPEG": ("cjpeg", "-optimize"),
    "JPEG with restarts": ("cjpeg", "-restart", "1"),
    "24-bit BMP": (*CONVERT, "-type", "TrueColor", "bmp3:-"),
    "8-bit BMP": (*CONVERT, "-type", "Palette", "-compress", "none", "bmp3:-"),
    "1-bit BMP": (*CONVERT, "-monochrome", "-compress", "none", "bmp3:-"),
}


@pytest.mark.parametrize("kind", REFUSED)
def test_a_picture_that_the_driver_cannot_decode_is_refused_with_the_reason(kind):
    command, reason = REFUSED[kind]
    with pytest.raises(LogoError, match=reason):
        check_logo(made_by(*command))


@pytest.mark.parametrize("kind", ACCEPTED)
def test_a_picture_that_the_driver_decodes_passes(kind, decoder):
    check_logo(made_by(*ACCEPTED[kind]), decoder)


def jpeg(*options, size=(320, 200)):
    return made_by("cjpeg", *options, picture=ppm(size, noise=40))


def damaged_huffman_table(data, what):
    """The JPEG with the first Huffman table's first nonzero count, or its first symbol, changed."""
    table = bytearray(data)
    start = table.index(b"\xff\xc4") + 5
    if what == "counts":
        first = next(index for index in range(start, start + 16) if table[index])
        table[first] += 1
    else:
        table[start + 16] ^= 0x05
    return bytes(table)


def huge_frame(data, width, height):
    """The JPEG with a frame header that claims that size, cut to its first 4 KB."""
    header = bytearray(data[:4096])
    frame = header.index(b"\xff\xc0") + 5
    struct.pack_into(">HH", header, frame, height, width)
    return bytes(header)


def test_the_drivers_decoders_refuse_what_the_headers_let_pass(decoder):
    good = jpeg("-restart", "1")
    check_logo(good, decoder)
    refused = {
        "cut short": (good[:-100], "ends before the last block"),
        "counts": (damaged_huffman_table(good, "counts"), "refuses its segments: a table is damaged"),
        "symbols": (damaged_huffman_table(jpeg(), "symbols"), "damaged"),
        "65000 x 65000": (huge_frame(good, 65000, 65000), "claims more pixels than the file can hold"),
    }
    for kind, (data, reason) in refused.items():
        check_logo(data)  # the headers alone
        with pytest.raises(LogoError, match=reason):
            check_logo(data, decoder)


def bmp24(width, height):
    data = io.BytesIO()
    Image.new("RGB", (width, height), (20, 40, 60)).save(data, "BMP")
    return data.getvalue()


@pytest.mark.parametrize(
    "data, reason",
    [
        (lambda: bmp24(4000, 3000), f"it takes 36000054 bytes, .* room for {STORED_ROOM} bytes .*a JPEG .* smaller"),
        (lambda: bmp24(1024, 600), f"it takes 1843254 bytes, .* room for {STORED_ROOM} bytes .*a JPEG .* smaller"),
        (lambda: jpeg("-quality", "95", size=(640, 480)), f"packed as the recovery copy holds it, .* room for {PACKED_ROOM} bytes"),
    ],
    ids=["4000x3000 BMP", "1024x600 BMP", "noisy JPEG"],
)
def test_a_picture_too_large_for_its_room_is_refused_with_the_room(data, reason):
    with pytest.raises(LogoError, match="the picture is too large: " + reason):
        check_logo(data())


def bitmap(height=1, colours=2, pixels=b"\x40"):
    """A bitmap of 2 x height pixels at 1 bit to the pixel, each row one byte of pixels and three of padding."""
    offset = 54 + 4 * colours
    rows = (pixels + bytes(3)) * height
    header = struct.pack("<2sIIIIiiHHI20x", b"BM", offset + len(rows), 0, offset, 40, 2, height, 1, 1, 0)
    return header + bytes(4 * colours) + rows


@pytest.mark.parametrize(
    "data, reason",
    [
        (bitmap(height=-1), "top row down"),
        (bitmap(colours=1), "uses colour 1, but its colour table has 1"),
        (bitmap()[:-2], "cut short"),
        (b"GIF89a", "neither a BMP nor a JPEG"),
    ],
    ids=["top-down", "missing colour", "truncated", "GIF"],
)
def test_bitmaps_that_another_program_seldom_writes_are_refused_too(data, reason):
    with pytest.raises(LogoError, match=reason):
        check_logo(data)
    # The bits beyond the width of a row are not pixels.
    check_logo(bitmap(colours=1, pixels=b"\x3f"))


@pytest.mark.parametrize(
    "data, reason",
    [
        (lambda: made_by("cjpeg", "-progressive"), "a progressive JPEG"),
        (lambda: jpeg()[:-100], "its coded data ends before the last block"),
        (lambda: bmp24(4000, 3000), "the picture is too large"),
    ],
    ids=["progressive", "truncated", "36 MB BMP"],
)
def test_the_build_stops_and_names_the_picture(tmp_path, decoder, data, reason):
    picture, stamp = tmp_path / "logo.jpg", tmp_path / "logo.checked"
    picture.write_bytes(data())
    command = [sys.executable, "-m", "tools.logo", "check", picture, stamp, "--decoder", decoder]
    run = subprocess.run(command, capture_output=True, text=True)
    assert run.returncode != 0 and f"{picture}: {reason}" in run.stderr
    assert not stamp.exists()


@pytest.fixture(scope="module")
def board_rule(tmp_path_factory):
    """Checks a picture in place of one of the board's, with the command that the firmware's build runs for it, in a
    build folder of its own."""
    build = tmp_path_factory.mktemp("firmware build")
    subprocess.run(["cmake", "--preset", "firmware", "-B", build], cwd=ROOT, check=True, capture_output=True)
    commands = {}

    def check(name, data):
        if name not in commands:
            listed = subprocess.run(["ninja", "-C", build, "-t", "commands", f"{name}_check"], capture_output=True,
                                    text=True, check=True).stdout.splitlines()
            for command in listed[:-1]:
                if "tools.logo decoder" in command and not commands:
                    subprocess.run(command, shell=True, check=True)
            commands[name] = listed[-1]
        words = shlex.split(commands[name])
        picture = Path(words[words.index("check") + 1])
        picture.parent.mkdir(parents=True, exist_ok=True)
        picture.write_bytes(data)
        return picture, subprocess.run(commands[name], shell=True, capture_output=True, text=True)

    return check


def bands(size, *command):
    """A picture of as many colours as columns, to at most 256, and rows alike, made by the command."""
    width, height = size
    picture = Image.new("RGB", size)
    picture.putdata([(x * 255 // (width - 1), 80, 160) for _ in range(height) for x in range(width)])
    return made_by(*command, picture=ppm_of(picture))


BMP8 = (*CONVERT, "-type", "Palette", "-compress", "none", "bmp3:-")
BMP24 = (*CONVERT, "-type", "TrueColor", "bmp3:-")
ROOM = "and the screen that shows it has room for 1024 x 768"


@pytest.mark.parametrize(
    "name, data, reason",
    [
        ("PostLogo", lambda: jpeg()[:-100], "its coded data ends before the last block"),
        ("BootLogo", lambda: bands((400, 769), *BMP8), f"it is 400 x 769 pixels, {ROOM}"),
        ("BootLogo", lambda: bands((1025, 300), *BMP8), f"it is 1025 x 300 pixels, {ROOM}"),
        ("PostLogo", lambda: bands((1025, 100), *BMP24), f"it is 1025 x 100 pixels, {ROOM}"),
        ("BootLogo", lambda: bands((1920, 1080), "cjpeg"), f"it is 1920 x 1080 pixels, {ROOM}"),
        ("BootLogo", lambda: bands((1920, 1080), "cjpeg", "-progressive"), "a progressive JPEG"),
        ("SetupPrompt", lambda: bands((3841, 192), "cjpeg"), "room for 3840 x 2160"),
    ],
    ids=["cut-short JPEG", "8-bit BMP a pixel too tall", "8-bit BMP a pixel too wide", "24-bit BMP a pixel too wide",
         "baseline JPEG of 1920x1080", "progressive JPEG of 1920x1080", "key prompt wider than 4K"],
)
def test_the_boards_rule_stops_the_build_at_a_picture_that_the_driver_would_not_show(board_rule, name, data, reason):
    picture, run = board_rule(name, data())
    assert run.returncode != 0 and f"{picture}: " in run.stderr and reason in run.stderr, run.stderr


@pytest.mark.parametrize(
    "name, data",
    [
        ("BootLogo", lambda: bands((400, 768), *BMP8)),
        ("BootLogo", lambda: bands((1024, 768), "cjpeg")),
        ("PostLogo", lambda: bands((1024, 100), *BMP24)),
    ],
    ids=["8-bit BMP as tall as the screen", "baseline JPEG of the screen's size", "24-bit BMP as wide as the screen"],
)
def test_the_boards_rule_takes_a_picture_that_fills_the_screen(board_rule, name, data):
    _, run = board_rule(name, data())
    assert run.returncode == 0, run.stderr
