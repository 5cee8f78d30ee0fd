"""Writes the test pictures into a folder. Beside each, NAME.bgra holds the pixels that Pillow reads from it."""

import io
import math
import struct
import subprocess
import sys
import zlib
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

# Neither side is a multiple of a byte of pixels, a BMP row's padding or a JPEG block.
WIDTH, HEIGHT = 101, 50


def smooth_picture() -> Image.Image:
    picture = Image.new("RGBA", (WIDTH, HEIGHT))
    picture.putdata(
        [
            (20 + 2 * x, 30 + 4 * y, round(128 + 90 * math.sin((x + y) / 12)), 255 - 2 * x - y)
            for y in range(HEIGHT)
            for x in range(WIDTH)
        ]
    )
    return picture


def encode(picture: Image.Image, kind: str, **options) -> bytes:
    output = io.BytesIO()
    picture.save(output, kind, **options)
    return output.getvalue()


def interlaced_deep_png(picture: Image.Image) -> bytes:
    """Adam7 with 16 bits to the channel, neither of which Pillow writes."""

    def chunk(body: bytes) -> bytes:
        return struct.pack(">I", len(body) - 4) + body + struct.pack(">I", zlib.crc32(body))

    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    rows = b"".join(
        b"\0" + b"".join(struct.pack(">4H", *(257 * c for c in picture.getpixel((x, y)))) for x in range(left, WIDTH, dx))
        for left, top, dx, dy in passes
        for y in range(top, HEIGHT, dy)
    )
    header = b"IHDR" + struct.pack(">II5B", WIDTH, HEIGHT, 16, 6, 0, 0, 1)
    return b"\x89PNG\r\n\x1a\n" + chunk(header) + chunk(b"IDAT" + zlib.compress(rows)) + chunk(b"IEND")


def four_bit_bmp(picture: Image.Image) -> bytes:
    indexed = picture.quantize(16)
    palette = indexed.getpalette()
    colours = b"".join(bytes([*reversed(palette[3 * index : 3 * index + 3]), 0]) for index in range(16))
    rows = indexed.tobytes("raw", "P;4", (WIDTH * 4 + 31) // 32 * 4, -1)
    offset = 54 + len(colours)
    header = b"BM" + struct.pack("<6I2H6I", offset + len(rows), 0, offset, 40, WIDTH, HEIGHT, 1, 4, *[0] * 6)
    return header + colours + rows


def split_jpeg(data: bytes) -> tuple[list[tuple[int, bytes]], bytes]:
    """The segments up to and with the scan header, and the entropy-coded data."""
    segments, position = [], 2
    while not segments or segments[-1][0] != 0xDA:
        marker, length = struct.unpack_from(">xBH", data, position)
        segments.append((marker, data[position + 4 : position + 2 + length]))
        position += 2 + length
    return segments, data[position:-2]


def join_jpeg(segments: list[tuple[int, bytes | None]], entropy: bytes) -> bytes:
    """A segment without a body is a marker that stands alone."""
    head = b"".join(
        bytes([0xFF, marker]) if body is None else struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body
        for marker, body in segments
    )
    return b"\xff\xd8" + head + entropy + b"\xff\xd9"


def jpeg_pictures(picture: Image.Image) -> dict[str, bytes]:
    def save(part: Image.Image, subsampling: str = "4:2:0", **options) -> bytes:
        return encode(part, "JPEG", quality=90, subsampling=subsampling, **options)

    segments, entropy = split_jpeg(save(picture))
    merged = {marker: b"".join(body for other, body in segments if other == marker) for marker, _ in segments}
    # A row of blocks that is encoded by itself starts afresh, just as after a restart marker.
    rows = [split_jpeg(save(picture.crop((0, top, WIDTH, min(top + 16, HEIGHT)))))[1] for top in range(0, HEIGHT, 16)]
    restarted = rows[0] + b"".join(bytes([0xFF, 0xD0 + index]) + row for index, row in enumerate(rows[1:]))
    interval = (0xDD, struct.pack(">H", math.ceil(WIDTH / 16)))
    # Tables for a fourth component, one with 16-bit entries, and a restart marker where none belongs.
    one_code = bytes([1] + [0] * 15 + [0])
    unused = [
        (0xDB, bytes([2]) + bytes(range(1, 65)) + bytes([0x13]) + bytes(128)),
        (0xC4, bytes([0x02]) + one_code + bytes([0x13]) + one_code),
        (0xD3, None),
    ]
    return {
        "444.jpg": save(picture, "4:4:4"),
        "420.jpg": save(picture),
        "optimised.jpg": save(picture, optimize=True),
        "merged-tables.jpg": join_jpeg(list(merged.items()), entropy),
        "restarts.jpg": join_jpeg([*segments[:-1], interval, segments[-1]], restarted),
        "no-jfif.jpg": join_jpeg(segments[1:], entropy),
        "unused-tables.jpg": join_jpeg([segments[0], *unused, *segments[1:]], entropy),
        "422.jpg": save(picture, "4:2:2"),
        "progressive.jpg": save(picture, progressive=True),
        "gray.jpg": encode(picture.convert("L"), "JPEG"),
    }


def run_length_bmp(picture: Image.Image, bits: int) -> bytes:
    """RLE8 or RLE4: each row as runs of at most two pixels, then an end of line, and an end of the bitmap."""
    indexed = picture.quantize(1 << bits)
    palette = indexed.getpalette()
    colours = b"".join(bytes([*reversed(palette[3 * index : 3 * index + 3]), 0]) for index in range(1 << bits))
    rows = b""
    for y in reversed(range(HEIGHT)):
        for x in range(0, WIDTH, 2):
            pair = [indexed.getpixel((x + step, y)) for step in range(min(2, WIDTH - x))]
            pixels = pair[0] << 4 | (pair[-1] if len(pair) == 2 else 0) if bits == 4 else pair[0]
            rows += bytes([len(pair) if bits == 4 else 1, pixels])
            if bits == 8 and len(pair) == 2:
                rows += bytes([1, pair[1]])
        rows += b"\0\0"
    rows += b"\0\1"
    offset = 54 + len(colours)
    compression = 2 if bits == 4 else 1
    header = b"BM" + struct.pack("<6I2H6I", offset + len(rows), 0, offset, 40, WIDTH, HEIGHT, 1, bits, compression,
                                 len(rows), 0, 0, 0, 0)
    return header + colours + rows


def made_by(picture: Image.Image, *command: str) -> bytes:
    return subprocess.run(command, input=encode(picture, "PPM"), stdout=subprocess.PIPE, check=True).stdout


def refused_pictures(picture: Image.Image) -> dict[str, bytes]:
    """Kinds that the decoders turn down, as other programs write them: for the fuzz target's seeds."""
    return {
        "arithmetic.jpg": made_by(picture, "cjpeg", "-arithmetic"),
        "16-bit-tables.jpg": made_by(picture, "cjpeg", "-quality", "3"),
        "cmyk.jpg": encode(picture.convert("CMYK"), "JPEG"),
        "RLE8.bmp": run_length_bmp(picture, 8),
        "RLE4.bmp": run_length_bmp(picture, 4),
        "bit-fields.bmp": made_by(picture, "convert", "ppm:-", "-define", "bmp:subtype=RGB565", "bmp:-"),
        "V5.bmp": made_by(picture, "convert", "ppm:-", "-alpha", "on", "bmp:-"),
    }


def all_pictures() -> dict[str, bytes]:
    rgba = smooth_picture()
    rgb = rgba.convert("RGB")
    return {
        **{f"{mode}.png": encode(rgba.convert(mode), "PNG") for mode in ["1", "L", "LA", "RGB", "RGBA"]},
        **{f"{mode}.bmp": encode(rgb.convert(mode), "BMP") for mode in ["1", "P", "RGB", "RGBA"]},
        "P.png": encode(rgb.quantize(16), "PNG", bits=4),
        "P-transparent.png": encode(rgba.quantize(64), "PNG"),
        "RGB-transparent.png": encode(rgb, "PNG", transparency=rgb.getpixel((3, 3))),
        "interlaced-16.png": interlaced_deep_png(rgba),
        "wide.png": encode(Image.new("RGB", (513, 1)), "PNG"),
        "P4.bmp": four_bit_bmp(rgb),
        **jpeg_pictures(rgb),
        **refused_pictures(rgb),
    }


# Larger than the post logo's box on a 1024 x 768 screen by about 10, 5 and 2.5 times.
LARGE_PICTURES = {"large-4000.jpg": (4000, 3000), "large-2000.bmp": (2000, 1500), "large-1000.jpg": (1000, 750)}
LOGO_BOX = (409, 307)


def large_picture(size: tuple[int, int]) -> Image.Image:
    """Gradients and a soft disc, drawn small and enlarged, so that every scaling of it is smooth."""
    small = Image.merge(
        "RGB",
        [
            Image.linear_gradient("L").rotate(90).resize((400, 300)),
            Image.linear_gradient("L").resize((400, 300)),
            Image.radial_gradient("L").resize((400, 300)),
        ],
    )
    ImageDraw.Draw(small).ellipse((120, 60, 260, 200), fill=(250, 200, 40))
    return small.filter(ImageFilter.GaussianBlur(6)).resize(size, Image.BICUBIC)


def large_pictures() -> dict[str, bytes]:
    """Each with ImageMagick's own reduction to the logo box beside it, as NAME.409x307.bgra."""
    pictures = {}
    for name, size in LARGE_PICTURES.items():
        kind = "JPEG" if name.endswith(".jpg") else "BMP"
        data = encode(large_picture(size), kind, **({"quality": 90} if kind == "JPEG" else {}))
        resize = ["convert", "-", "-resize", "{}x{}!".format(*LOGO_BOX), "bgra:-"]
        scaled = subprocess.run(resize, input=data, stdout=subprocess.PIPE, check=True).stdout
        pictures[name] = data
        pictures["{}.{}x{}.bgra".format(name, *LOGO_BOX)] = scaled
    return pictures


# The JPEGs that the decoder also decodes at 1/2, 1/4 and 1/8 of their size, as djpeg does beside them.
REDUCED_JPEGS = ["444.jpg", "420.jpg"]
REDUCTIONS = [2, 4, 8]


def reduced_by_djpeg(data: bytes, factor: int) -> bytes:
    scale = ["djpeg", "-scale", f"1/{factor}", "-pnm"]
    reduced = subprocess.run(scale, input=data, stdout=subprocess.PIPE, check=True).stdout
    return Image.open(io.BytesIO(reduced)).convert("RGBA").tobytes("raw", "BGRA")


def main() -> None:
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    pictures = all_pictures()
    for name, data in pictures.items():
        (folder / name).write_bytes(data)
        (folder / f"{name}.bgra").write_bytes(Image.open(io.BytesIO(data)).convert("RGBA").tobytes("raw", "BGRA"))
    for name in REDUCED_JPEGS:
        for factor in REDUCTIONS:
            (folder / f"{name}.1-{factor}.bgra").write_bytes(reduced_by_djpeg(pictures[name], factor))
    for name, data in large_pictures().items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
