"""One look at the display."""

from functools import cached_property
from typing import NamedTuple

import numpy

from . import console_text, truetype_text


class Box(NamedTuple):
    left: int
    top: int
    right: int
    bottom: int

    @property
    def centre(self):
        return (self.left + self.right) // 2, (self.top + self.bottom) // 2


class Screen:
    def __init__(self, image):
        self.image = image.convert("RGB")
        self.width, self.height = image.size

    def __eq__(self, other):
        return isinstance(other, Screen) and numpy.array_equal(self.pixels, other.pixels)

    @cached_property
    def pixels(self):
        """Rows of (red, green, blue)."""
        return numpy.asarray(self.image)

    def pixel(self, x, y):
        return self.image.getpixel((x, y))

    def save(self, path):
        self.image.save(path)

    def find_all(self, text, within=None):
        """Where a line of text, or a part of one, shows in the console's font or in the setup's: top to bottom."""
        area = Box(*within) if within else Box(0, 0, self.width, self.height)
        grey = numpy.asarray(self.image.crop(area).convert("L"))
        places = console_text.find(grey, text) or truetype_text.find(grey, text)
        boxes = [Box(area.left + x, area.top + y, area.left + x + w, area.top + y + h) for x, y, w, h in places]
        return sorted(boxes, key=lambda box: (box.top, box.left))

    def find(self, text, within=None):
        return next(iter(self.find_all(text, within)), None)

    def row_of(self, box):
        """The band of the screen to the right of a box: where a setting's value stands."""
        margin = box.bottom - box.top
        return Box(box.right, max(box.top - margin, 0), self.width, min(box.bottom + margin, self.height))

    def console_lines(self, columns=100, rows=31):
        """The text console's grid, read back."""
        return console_text.read_grid(numpy.asarray(self.image.convert("L")), columns, rows)
