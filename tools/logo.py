"""Stops the build at a picture for the power-on screen that the driver could not decode or would not draw, or that
takes more room in the flash than a picture has, and says why.

The driver shows uncompressed Windows bitmaps, stored from the bottom row up, of 1, 4, 8, 24 or 32 bits to the pixel,
and baseline JPEG in Y, Cb and Cr, sampled 4:4:4 or 4:2:0. Paint programs often write something else by default.
The headers are read here, for a reason that a person can act on; then the driver's own decoders, built for this
computer from decode_picture.cpp, decode the whole picture. A picture wider or taller than the screen that it is shown
on is not drawn at all, so the build takes none.
"""

import argparse
import lzma
import shutil
import struct
import subprocess
import sys
from pathlib import Path

from .output import write_if_changed

ROOT = Path(__file__).resolve().parent.parent
DECODER_SOURCES = [ROOT / "tools/decode_picture.cpp", ROOT / "platform/byte_reader.cpp",
                   *sorted((ROOT / "engine/image").glob("*.cpp"))]

# Each picture's share of the board volume, and of the room that the volume's recovery copy, which is packed with
# LZMA as tools/flashimage/ovmf.py packs it, has left in OVMF's code. docs/porting.md gives both.
STORED_ROOM = 384 << 10
PACKED_ROOM = 48 << 10

BMP_DEPTHS = (1, 4, 8, 24, 32)
BMP_COMPRESSIONS = {
    1: "run-length encoded (8 bits)",
    2: "run-length encoded (4 bits)",
    3: "stored with bit fields",
    4: "holding a JPEG",
    5: "holding a PNG",
    6: "stored with bit fields",
}
TOO_MANY_PIXELS = 1 << 30

BASELINE_FRAME, HUFFMAN_TABLES, START_OF_SCAN, QUANTISATION_TABLES, RESTART_INTERVAL = 0xC0, 0xC4, 0xDA, 0xDB, 0xDD
FIRST_APPLICATION, LAST_MARKER = 0xE0, 0xFE
OTHER_FRAMES = {
    0xC1: "an extended sequential JPEG",
    0xC2: "a progressive JPEG",
    0xC3: "a lossless JPEG",
    0xC9: "an arithmetic-coded JPEG",
    0xCA: "a progressive arithmetic-coded JPEG",
    0xCB: "a lossless arithmetic-coded JPEG",
}
SAMPLINGS = {0x11: "4:4:4", 0x22: "4:2:0", 0x21: "4:2:2", 0x12: "4:4:0", 0x41: "4:1:1"}
BMP_ADVICE = "save it as an uncompressed BMP of 24 bits, or of 8 bits or fewer with a colour table"
JPEG_ADVICE = "save it as a baseline colour JPEG, sampled 4:2:0 or 4:4:4"


class LogoError(Exception):
    pass


def check_bmp(data):
    if len(data) < 54:
        raise LogoError("the bitmap's header is cut short")
    offset, header_size, width, height, _, bits, compression = struct.unpack_from("<10xI I i i H H I", data)
    if header_size < 40:
        raise LogoError(f"an OS/2 bitmap, with a header of {header_size} bytes; {BMP_ADVICE}")
    if compression != 0:
        kind = BMP_COMPRESSIONS.get(compression, f"compressed (method {compression})")
        raise LogoError(f"a {bits}-bit bitmap {kind}; {BMP_ADVICE}")
    if bits not in BMP_DEPTHS:
        raise LogoError(f"a bitmap of {bits} bits to the pixel; {BMP_ADVICE}")
    if height < 0:
        raise LogoError(f"a bitmap stored from the top row down; {BMP_ADVICE}, stored from the bottom row up")
    if width <= 0 or height == 0 or width * height >= TOO_MANY_PIXELS:
        raise LogoError(f"a bitmap of {width} x {height} pixels")
    row_size = (width * bits + 31) // 32 * 4
    palette_start = 14 + header_size
    if offset < palette_start or len(data) < offset + row_size * height:
        raise LogoError("the bitmap's pixels are cut short")
    if bits <= 8:
        colours = (offset - palette_start) // 4
        used = max_index(data[offset:], width, height, bits, row_size)
        if used >= colours:
            raise LogoError(f"the bitmap uses colour {used}, but its colour table has {colours}")
    return width, height


def max_index(rows, width, height, bits, row_size):
    """The highest colour number that the pixels use."""
    per_byte = 8 // bits
    mask = (1 << bits) - 1
    in_byte = [max(byte >> shift & mask for shift in range(0, 8, bits)) for byte in range(256)]
    whole, rest = divmod(width, per_byte)
    highest = 0
    for row in range(height):
        stored = rows[row * row_size : row * row_size + whole + 1]
        highest = max([highest, *(in_byte[byte] for byte in set(stored[:whole]))])
        # The bits of a last, partly used byte that lie beyond the width are not pixels.
        for index in range(rest):
            highest = max(highest, stored[whole] >> 8 - bits * (index + 1) & mask)
    return highest


def jpeg_segments(data):
    """The marker and body of each segment up to the scan header."""
    position = 2
    while True:
        if position + 4 > len(data) or data[position] != 0xFF:
            raise LogoError("the JPEG's segments are cut short or malformed")
        marker = data[position + 1]
        if marker == 0xD8 or 0xD0 <= marker <= 0xD7:
            position += 2
            continue
        (length,) = struct.unpack_from(">H", data, position + 2)
        body = data[position + 4 : position + 2 + length]
        if length < 2 or len(body) != length - 2:
            raise LogoError("the JPEG's segments are cut short or malformed")
        yield marker, body
        if marker == START_OF_SCAN:
            return
        position += 2 + length


def check_frame(body):
    if len(body) < 6:
        raise LogoError("the JPEG's frame header is cut short")
    precision, height, width, components = struct.unpack_from(">BHHB", body)
    if precision != 8:
        raise LogoError(f"a JPEG of {precision} bits to the sample; {JPEG_ADVICE}")
    if components == 1:
        raise LogoError(f"a greyscale JPEG; {JPEG_ADVICE}")
    if components != 3:
        raise LogoError(f"a JPEG of {components} colour components; {JPEG_ADVICE}")
    if len(body) < 15:
        raise LogoError("the JPEG's frame header is cut short")
    sampling = [body[7 + 3 * index] for index in range(3)]
    if sampling[1:] != [0x11, 0x11]:
        raise LogoError(f"a JPEG of an uncommon sampling; {JPEG_ADVICE}")
    if sampling[0] not in (0x11, 0x22):
        name = SAMPLINGS.get(sampling[0], f"{sampling[0] >> 4}x{sampling[0] & 15}")
        raise LogoError(f"a JPEG sampled {name}; {JPEG_ADVICE}")
    if width == 0 or height == 0:
        raise LogoError("a JPEG without a size in its frame header")
    return width, height


def check_jpeg(data):
    quantisation, huffman, frame = set(), set(), None
    for marker, body in jpeg_segments(data):
        if marker in OTHER_FRAMES:
            raise LogoError(f"{OTHER_FRAMES[marker]}; {JPEG_ADVICE}")
        known = (BASELINE_FRAME, HUFFMAN_TABLES, START_OF_SCAN, QUANTISATION_TABLES, RESTART_INTERVAL)
        if marker not in known and not FIRST_APPLICATION <= marker <= LAST_MARKER:
            raise LogoError(f"a JPEG with a segment of marker {marker:02X}, which the driver does not read")
        if marker == BASELINE_FRAME:
            frame = check_frame(body)
        elif marker == QUANTISATION_TABLES:
            position = 0
            while position < len(body):
                precision, index = body[position] >> 4, body[position] & 15
                if precision != 0 and index < 2:
                    raise LogoError(f"a JPEG with quantisation tables of 16-bit entries; {JPEG_ADVICE}")
                quantisation.add(index)
                position += 1 + 64 * (1 + precision)
        elif marker == HUFFMAN_TABLES:
            position = 0
            while position + 17 <= len(body):
                huffman.add(body[position])
                position += 17 + sum(body[position + 1 : position + 17])
    if not frame:
        raise LogoError(f"a JPEG without a baseline frame; {JPEG_ADVICE}")
    if not {0, 1} <= quantisation or not {0x00, 0x01, 0x10, 0x11} <= huffman:
        raise LogoError("a JPEG that lacks the two quantisation and four Huffman tables of a colour picture")
    return frame


def check_room(data):
    is_bmp = data[:2] == b"BM"
    smaller = "a JPEG of the same picture is much smaller" if is_bmp else "save it smaller, or at a lower quality"
    if len(data) > STORED_ROOM:
        raise LogoError(f"the picture is too large: it takes {len(data)} bytes, and a picture of the power-on screen "
                        f"has room for {STORED_ROOM} bytes in the flash; {smaller}")
    packed = len(lzma.compress(data, lzma.FORMAT_ALONE, preset=9))
    if packed > PACKED_ROOM:
        raise LogoError(f"the picture is too large: packed as the recovery copy holds it, it takes {packed} bytes, and "
                        f"a picture of the power-on screen has room for {PACKED_ROOM} bytes there; {smaller}")


def check_screen(size, screen):
    (width, height), (room_width, room_height) = size, screen
    if width > room_width or height > room_height:
        raise LogoError(f"the picture is too large: it is {width} x {height} pixels, and the screen that shows it has "
                        f"room for {room_width} x {room_height}; the driver does not draw a picture larger than the "
                        "screen, so make it no larger")


def check_logo(data, decoder=None, screen=None):
    """Raises a LogoError that says why the driver would not show the picture, or that it is too large. With the path
    of a built decoder, the driver's own decoders decode the whole picture too; with the width and height of the
    screen that shows it, the picture must fit that screen."""
    check_room(data)
    if data[:2] == b"BM":
        size = check_bmp(data)
    elif data[:3] == b"\xff\xd8\xff":
        size = check_jpeg(data)
    else:
        raise LogoError("neither a BMP nor a JPEG file")
    if screen is not None:
        check_screen(size, screen)
    if decoder is not None:
        run = subprocess.run([decoder, "/dev/stdin"], input=data, capture_output=True, text=False)
        if run.returncode != 0:
            raise LogoError(run.stdout.decode().strip() or f"the decoder failed: {run.stderr.decode().strip()}")


def build_decoder(output):
    """Compiles the driver's decoders for this computer."""
    compiler = shutil.which("clang++") or shutil.which("c++")
    if compiler is None:
        raise LogoError("there is no C++ compiler for this computer to build the picture decoder with")
    output.parent.mkdir(parents=True, exist_ok=True)
    command = [compiler, "-std=c++20", "-O1", f"-I{ROOT}", "-o", output, *DECODER_SOURCES]
    subprocess.run(command, check=True)


def screen_size(text):
    width, _, height = text.partition("x")
    if not width.isdigit() or not height.isdigit():
        raise argparse.ArgumentTypeError(f"not a size such as 1024x768: {text!r}")
    return int(width), int(height)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    check = commands.add_parser("check", help="check a picture")
    check.add_argument("picture", type=Path)
    check.add_argument("stamp", type=Path, help="written once the picture has passed")
    check.add_argument("--decoder", type=Path, help="the built decoder, which decodes the whole picture")
    check.add_argument("--screen", type=screen_size, help="the screen that shows the picture, as WIDTHxHEIGHT")
    build = commands.add_parser("decoder", help="build the decoder")
    build.add_argument("output", type=Path)
    arguments = parser.parse_args()
    if arguments.command == "decoder":
        build_decoder(arguments.output)
        return
    try:
        check_logo(arguments.picture.read_bytes(), arguments.decoder, arguments.screen)
    except LogoError as error:
        sys.exit(f"error: {arguments.picture}: {error}")
    write_if_changed(arguments.stamp, f"{arguments.picture}\n")


if __name__ == "__main__":
    main()
