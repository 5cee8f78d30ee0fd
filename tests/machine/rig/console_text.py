"""Reads text drawn in OVMF's 8 x 19 console font, in any two colours."""

import struct
from functools import cache

import numpy
from tools.flashimage import ovmf

CELL_WIDTH, CELL_HEIGHT = 8, 19
NARROW_GLYPH = struct.Struct(f"<Hx{CELL_HEIGHT}s")


@cache
def glyphs():
    """Each character's rows, a byte each, taken from the font package in the firmware that draws them."""
    firmware = bytes(ovmf.Code().dxe_volume.data)
    start = firmware.index(NARROW_GLYPH.pack(ord(" "), bytes(CELL_HEIGHT)) + b"!\0\0")
    found = {}
    while (glyph := NARROW_GLYPH.unpack_from(firmware, start))[0]:
        found[chr(glyph[0])] = glyph[1]
        start += NARROW_GLYPH.size
    return found


def find(grey, text):
    """The (x, y, width, height) of each exact occurrence, on the console's grid or off it."""
    height, width = grey.shape[0] - CELL_HEIGHT + 1, grey.shape[1] - CELL_WIDTH * len(text) + 1
    if width <= 0 or height <= 0 or not set(text) <= glyphs().keys():
        return []
    rows = numpy.array([list(glyphs()[character]) for character in text], numpy.uint8).T
    ink = numpy.unpackbits(rows, axis=1).astype(bool)
    ink_points, paper_points = numpy.argwhere(ink), numpy.argwhere(~ink)

    def shifted(point):
        return grey[point[0] : point[0] + height, point[1] : point[1] + width]

    # A few points rule out nearly every position; the survivors are compared whole.
    ink_level, paper_level = shifted(ink_points[0]), shifted(paper_points[0])
    possible = ink_level != paper_level
    for points, level in ((ink_points, ink_level), (paper_points, paper_level)):
        for point in points[:: max(len(points) // 16, 1)]:
            possible &= shifted(point) == level
    return [
        (int(x), int(y), ink.shape[1], CELL_HEIGHT)
        for y, x in numpy.argwhere(possible)
        if numpy.array_equal(grey[y : y + CELL_HEIGHT, x : x + ink.shape[1]] == ink_level[y, x], ink)
    ]


def read_grid(grey, columns, rows):
    """The lines of a grid in the middle of the screen. A cell that holds no character reads as U+FFFD."""
    characters = {shape: character for character, shape in reversed(glyphs().items())}
    left, top = (grey.shape[1] - columns * CELL_WIDTH) // 2, (grey.shape[0] - rows * CELL_HEIGHT) // 2

    def read_cell(column, row):
        x, y = left + column * CELL_WIDTH, top + row * CELL_HEIGHT
        cell = grey[y : y + CELL_HEIGHT, x : x + CELL_WIDTH]
        ink = cell != cell[0, 0]
        return characters.get(numpy.packbits(ink).tobytes()) or characters.get(numpy.packbits(~ink).tobytes(), "\ufffd")

    return ["".join(read_cell(column, row) for column in range(columns)).rstrip() for row in range(rows)]
