"""Cuts the setup's fonts out of a large TrueType font.

`characters` lists what the string files use beyond the common set; it is cheap and rewrites the list only when that
changes. `subset` makes a font of the common set and such a list, and fails on a character that the source lacks.
"""

import argparse
import io
import logging
import sys
from pathlib import Path

from tools.hii_strings import StringError, read_lines
from tools.output import write_if_changed

# Names of devices and files come from outside, so both fonts carry these whatever the strings use.
COMMON_RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x017F),  # Latin-1 and Latin Extended-A
    (0x0400, 0x045F),  # Cyrillic
    (0x2013, 0x2014),  # dashes
    (0x2018, 0x201E),  # quotation marks
    (0x2022, 0x2022),  # bullet
    (0x2026, 0x2026),  # ellipsis
    (0x20AC, 0x20AC),  # euro
    (0x2103, 0x2103),  # degrees Celsius
    (0x2122, 0x2122),  # trade mark
    (0x2190, 0x2193),  # arrows
]
COMMON = {chr(code) for first, last in COMMON_RANGES for code in range(first, last + 1)}


def list_characters(arguments: argparse.Namespace) -> None:
    used = {character for path in arguments.strings for line in read_lines(path) for character in line.text}
    write_if_changed(arguments.output, "".join(sorted(c for c in used - COMMON if c >= " ")))


def subset_font(source: Path, characters: set[str]) -> bytes:
    # Imported here because loading it takes longer than all that `characters` does.
    from fontTools import subset, ttLib

    logging.getLogger("fontTools").setLevel(logging.ERROR)
    font = ttLib.TTFont(source, fontNumber=0, lazy=True, recalcTimestamp=False)
    present = font.getBestCmap()
    if missing := sorted(c for c in characters if ord(c) not in present):
        raise StringError(f"{source.name} has no glyph for " + ", ".join(f"{c} (U+{ord(c):04X})" for c in missing))

    # Every name record stays, since they hold the copyright notice and the licence.
    options = subset.Options(hinting=False, notdef_outline=True, layout_features=[], name_IDs=["*"])
    options.drop_tables += ["GDEF", "GPOS", "GSUB", "vhea", "vmtx", "gasp"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=map(ord, characters))
    subsetter.subset(font)
    result = io.BytesIO()
    font.save(result)
    return result.getvalue()


def write_subset(arguments: argparse.Namespace) -> None:
    extra = set(arguments.characters.read_text(encoding="utf-8")) if arguments.characters else set()
    font = subset_font(arguments.source, COMMON | extra)
    rows = (",".join(map(str, font[start : start + 32])) + ",\n" for start in range(0, len(font), 32))
    write_if_changed(arguments.output, "".join(rows) if arguments.initialiser else font)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    commands = parser.add_subparsers(required=True)

    characters = commands.add_parser("characters")
    characters.add_argument("output", type=Path)
    characters.add_argument("strings", type=Path, nargs="*")
    characters.set_defaults(run=list_characters)

    subset = commands.add_parser("subset")
    subset.add_argument("source", type=Path)
    subset.add_argument("output", type=Path)
    subset.add_argument("--characters", type=Path, help="a list made by `characters`")
    subset.add_argument("--initialiser", action="store_true", help="write the bytes as a C++ initialiser list")
    subset.set_defaults(run=write_subset)

    arguments = parser.parse_args()
    try:
        arguments.run(arguments)
    except StringError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
