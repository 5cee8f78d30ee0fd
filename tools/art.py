"""Turns the SVG artwork into what the firmware reads.

The pictures of the setup's image package are the files NUMBER-some-name.svg anywhere under one folder. Each gives the
constant kImageSomeName. A file whose root element has data-frames="N" is an animation that takes N consecutive numbers:
an element with data-spin="DEGREES X Y" turns that far about (X, Y) over the N frames.
"""

import argparse
import io
import re
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path
from xml.etree import ElementTree

from PIL import Image

from .output import write_if_changed

PICTURE_NAME = re.compile(r"(\d+)-([a-z0-9-]+)\.svg")


@dataclass
class Picture:
    number: int
    constant: str
    path: Path
    frames: int

    def frame(self, index):
        """The SVG text of one frame."""
        if self.frames == 1:
            return self.path.read_bytes()
        root = ElementTree.parse(self.path).getroot()
        for element in root.iterfind(".//*[@data-spin]"):
            degrees, x, y = element.get("data-spin").split()
            element.set("transform", f"rotate({float(degrees) * index / self.frames} {x} {y})")
        return ElementTree.tostring(root)


def find_pictures(folder):
    """The numbered pictures under the folder, in the order of their numbers."""
    pictures = []
    for path in folder.rglob("*.svg"):
        if match := PICTURE_NAME.fullmatch(path.name):
            constant = "kImage" + "".join(word.capitalize() for word in match[2].split("-"))
            frames = int(ElementTree.parse(path).getroot().get("data-frames", 1))
            pictures.append(Picture(int(match[1]), constant, path, frames))
    pictures.sort(key=lambda picture: picture.number)
    for first, second in zip(pictures, pictures[1:]):
        if first.number + first.frames > second.number:
            sys.exit(f"error: {first.path} and {second.path} share image number {second.number}")
    return pictures


def render_png(svg):
    return subprocess.run(["rsvg-convert"], input=svg, stdout=subprocess.PIPE, check=True).stdout


def write_header(arguments):
    lines = ["// The images of the setup's image package. Generated from the names of the SVG files."]
    lines += ["#pragma once", "", '#include "platform/uefi/types.h"', ""]
    lines += [f"inline constexpr UINT16 {each.constant} = {each.number};" for each in find_pictures(arguments.source)]
    write_if_changed(arguments.output, "\n".join(lines) + "\n")


def write_package(arguments):
    """A UINT32 count, then for each image its UINT32 number, offset and size, then the PNG files."""
    frames = {
        picture.number + index: picture.frame(index)
        for picture in find_pictures(arguments.source)
        for index in range(picture.frames)
    }
    with ThreadPoolExecutor() as pool:
        images = list(pool.map(render_png, frames.values()))
    directory = struct.pack("<I", len(images))
    offset = 4 + 12 * len(images)
    for number, image in zip(frames, images):
        directory += struct.pack("<III", number, offset, len(image))
        offset += len(image)
    arguments.output.write_bytes(directory + b"".join(images))


def write_picture(arguments):
    png = render_png(arguments.source.read_bytes())
    if arguments.output.suffix == ".png":
        arguments.output.write_bytes(png)
        return
    picture = Image.open(io.BytesIO(png)).convert("RGBA")
    on_black = Image.alpha_composite(Image.new("RGBA", picture.size, "black"), picture).convert("RGB")
    on_black.save(arguments.output, quality=95, subsampling=0)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(required=True)
    for name, action, summary in (
        ("header", write_header, "write the constants for a folder of pictures"),
        ("package", write_package, "write the image package for a folder of pictures"),
        ("picture", write_picture, "render one SVG file as .png, .bmp or .jpg"),
    ):
        command = commands.add_parser(name, help=summary)
        command.add_argument("source", type=Path)
        command.add_argument("output", type=Path)
        command.set_defaults(action=action)
    arguments = parser.parse_args()
    arguments.action(arguments)


if __name__ == "__main__":
    main()
