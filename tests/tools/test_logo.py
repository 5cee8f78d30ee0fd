"""The build's check of the pictures of the power-on screen, on pictures that cjpeg and ImageMagick write."""

import io
import struct
import subprocess
import sys

import pytest
from PIL import Image

from tools.logo import LogoError, check_logo


def ppm():
    picture = Image.new("RGB", (37, 21))
    picture.putdata([(7 * x, 11 * y, 200 - 5 * x) for y in range(21) for x in range(37)])
    data = io.BytesIO()
    picture.save(data, "PPM")
    return data.getvalue()


def made_by(*command):
    return subprocess.run(command, input=ppm(), stdout=subprocess.PIPE, check=True).stdout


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
def test_a_picture_that_the_driver_decodes_passes(kind):
    check_logo(made_by(*ACCEPTED[kind]))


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


def test_the_build_stops_and_names_the_picture(tmp_path):
    picture, stamp = tmp_path / "logo.jpg", tmp_path / "logo.checked"
    picture.write_bytes(made_by("cjpeg", "-progressive"))
    run = subprocess.run([sys.executable, "-m", "tools.logo", picture, stamp], capture_output=True, text=True)
    assert run.returncode != 0 and f"{picture}: a progressive JPEG" in run.stderr
    assert not stamp.exists()
