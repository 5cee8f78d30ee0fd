"""Finds text drawn in the setup's font, at any size and in any colours, by correlation with a rendering of it."""

import io
from functools import cache
from uuid import UUID

import freetype
import numpy
from tools.demo_machine.qemu import FIRMWARE_BUILD
from tools.flashimage.files import SectionType
from tools.flashimage.image import FlashImage
from scipy import fft

FONT_FILE = UUID("10131007-9EDD-469F-A07A-6D875C1FF85F")
PIXEL_SIZES = range(9, 41)
# Every glyph must correlate this well: an 8 is not taken for a 3.
LEAST_CORRELATION = 0.95
# Grey levels of standard deviation below which an area counts as blank.
LEAST_CONTRAST = 2


@cache
def face():
    files = FlashImage.load(FIRMWARE_BUILD / "flash.fd").board.files()
    fonts = [file.section(SectionType.RAW) for file in files if file.guid == FONT_FILE]
    return freetype.Face(io.BytesIO(fonts[0])) if fonts else None


@cache
def glyph(character, size):
    """Coverage, left bearing, top bearing and advance, shaped as platform/raster/typeface.cpp shapes them."""
    font = face()
    font.load_char("x", freetype.FT_LOAD_NO_SCALE)
    x_height = font.glyph.metrics.horiBearingY * size / font.units_per_EM
    font.load_char(character, freetype.FT_LOAD_NO_SCALE)
    exact_advance = font.glyph.metrics.horiAdvance * size / font.units_per_EM
    advance = int(exact_advance + 0.5)

    whole_x_height = freetype.Matrix(0x10000, 0, 0, round(0x10000 * int(x_height + 0.6) / x_height))
    font.set_transform(whole_x_height, freetype.Vector(round(32 * (advance - exact_advance)), 0))
    font.set_pixel_sizes(0, size)
    font.load_char(character, freetype.FT_LOAD_RENDER | freetype.FT_LOAD_NO_HINTING | freetype.FT_LOAD_NO_BITMAP)
    bitmap = font.glyph.bitmap
    coverage = numpy.array(bitmap.buffer, numpy.float32).reshape(bitmap.rows, bitmap.pitch)
    return coverage + coverage * (255 - coverage) / 510, font.glyph.bitmap_left, font.glyph.bitmap_top, advance


def render(text, size):
    """The text's coverage, cut to its ink and a line above and below, and the columns that each glyph takes."""
    placed, pen = [], 0
    for character in text:
        coverage, left, top, advance = glyph(character, size)
        if coverage.size:
            placed.append((coverage, pen + left, -top))
        pen += advance
    left, top = min(x for _, x, _ in placed), min(y for _, _, y in placed) - 1
    right = max(x + coverage.shape[1] for coverage, x, _ in placed)
    bottom = max(y + coverage.shape[0] for coverage, _, y in placed) + 1
    template = numpy.zeros((bottom - top, right - left), numpy.float32)
    columns = []
    for coverage, x, y in placed:
        columns.append(slice(x - left, x - left + coverage.shape[1]))
        template[y - top : y - top + coverage.shape[0], columns[-1]] += coverage
    return numpy.minimum(template, 255), columns


def correlation(first, second):
    first, second = first - first.mean(), second - second.mean()
    return abs((first * second).sum()) / max(numpy.sqrt((first * first).sum() * (second * second).sum()), 1e-6)


class Correlator:
    """Normalised cross-correlation of one picture with many templates."""

    def __init__(self, grey):
        self._shape = [fft.next_fast_len(side, real=True) for side in grey.shape]
        self._spectrum = fft.rfft2(grey.astype(numpy.float32), self._shape)
        padded = numpy.pad(grey.astype(numpy.float64), ((1, 0), (1, 0)))
        self._sums = padded.cumsum(0).cumsum(1)
        self._squares = (padded * padded).cumsum(0).cumsum(1)

    def matches(self, template):
        """The (y, x) of the template's top left corner wherever it correlates well."""
        height, width = template.shape
        template = template - template.mean()
        template /= numpy.sqrt((template * template).sum())
        product = fft.irfft2(self._spectrum * fft.rfft2(template, self._shape).conj(), self._shape)
        product = abs(product[: self._sums.shape[0] - height, : self._sums.shape[1] - width])
        y, x = numpy.nonzero(product > LEAST_CONTRAST * numpy.sqrt(template.size))

        def window_sum(table):
            return table[y + height, x + width] - table[y, x + width] - table[y + height, x] + table[y, x]

        energy = window_sum(self._squares) - window_sum(self._sums) ** 2 / template.size
        good = product[y, x] ** 2 > LEAST_CORRELATION**2 * energy
        return zip(y[good].tolist(), x[good].tolist())


def find(grey, text):
    """The (x, y, width, height) of each occurrence."""
    if not face():
        return []
    correlator = Correlator(grey)
    found = []
    for size in PIXEL_SIZES:
        template, columns = render(text, size)
        height, width = template.shape
        if height > grey.shape[0] or width > grey.shape[1]:
            break
        for y, x in correlator.matches(template):
            window = grey[y : y + height, x : x + width].astype(numpy.float32)
            is_new = all(abs(x - other[0]) > 2 or abs(y - other[1]) > 2 for other in found)
            if is_new and all(correlation(window[:, each], template[:, each]) > LEAST_CORRELATION for each in columns):
                found.append((x, y, width, height))
    return found
