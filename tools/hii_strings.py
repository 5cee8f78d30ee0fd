r"""Compiles a folder of string files, one for each language, into HII string packages.

A file is named for its language. The English one defines the strings:

    178 STR_SAVE_AND_RESET "Save & reset"     a string whose id is fixed
    STR_WRITE_FAILED "Nothing was saved."     a string that takes the next free id

Every other file gives names and texts only. A string that it leaves out is absent from that language, and the
driver falls back to English. String 1 is the language's own name. Texts know the escapes \n, \r, \t, \e, \", \\
and \uXXXX; a line that starts with # is a comment.

After the strings of the files, each language's own name follows once more under an id that holds it in every
language, for lists of languages that read alike whatever the language around them. The header names those ids.
"""

import argparse
import re
import struct
import sys
import uuid
from dataclasses import dataclass, field
from pathlib import Path

from tools.output import write_if_changed

ENGLISH = "en-US"
LANGUAGE_ORDER = [ENGLISH, "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"]
LANGUAGE_NAME_ID = 1

PACKAGE_STRINGS = 0x04
PACKAGE_END = 0xDF
BLOCK_END = 0x00
BLOCK_UCS2 = 0x14
BLOCK_SKIP2 = 0x21

LINE = re.compile(r'(?:(\d+)\s+)?([A-Z][A-Z0-9_]*)\s+"((?:[^"\\]|\\.)*)"\s*(?:#.*)?')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "e": "\x1b", '"': '"', "\\": "\\"}
CONVERSION = re.compile(r"%(?:%|[0-9*]*l?[sSacgGrdixXp])")


class StringError(Exception):
    """A fault in a string file, with its place."""


@dataclass
class StringTable:
    ids: dict[str, int] = field(default_factory=dict)
    texts: dict[str, dict[int, str]] = field(default_factory=dict)  # by language, then by id
    name_ids: dict[str, int] = field(default_factory=dict)  # by language: its name in every language

    def add(self, name: str, text: str) -> int:
        """Adds an English string under the next free id."""
        self.ids[name] = max(self.ids.values(), default=LANGUAGE_NAME_ID) + 1
        self.texts[ENGLISH][self.ids[name]] = text
        return self.ids[name]


@dataclass
class Line:
    place: str
    fixed_id: int | None
    name: str
    text: str


def unescape(text: str, place: str) -> str:
    def replace(match: re.Match) -> str:
        escape = match[1]
        if len(escape) > 1:
            return chr(int(escape[1:], 16))
        if escape not in ESCAPES:
            raise StringError(f"{place}: unknown escape \\{escape}")
        return ESCAPES[escape]

    return re.sub(r"\\(u[0-9A-Fa-f]{4}|.)", replace, text)


def read_lines(path: Path) -> list[Line]:
    lines: dict[str, Line] = {}
    for number, source in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        place = f"{path}:{number}"
        if not source.strip() or source.lstrip().startswith("#"):
            continue
        match = LINE.fullmatch(source.strip())
        if not match:
            raise StringError(f'{place}: expected [id] NAME "text"')
        if match[2] in lines:
            raise StringError(f"{place}: {match[2]} is given twice")
        lines[match[2]] = Line(place, match[1] and int(match[1]), match[2], unescape(match[3], place))
    return list(lines.values())


def read_english(path: Path) -> StringTable:
    table = StringTable(texts={ENGLISH: {}})
    lines = read_lines(path)
    for line in lines:
        if line.fixed_id is None:
            continue
        if line.fixed_id in table.texts[ENGLISH] or not 0 < line.fixed_id < 0xFFFF:
            raise StringError(f"{line.place}: id {line.fixed_id} is taken or out of range")
        table.ids[line.name] = line.fixed_id
        table.texts[ENGLISH][line.fixed_id] = line.text
    for line in lines:
        if line.fixed_id is None:
            table.add(line.name, line.text)
    return table


def read_translation(path: Path, table: StringTable) -> dict[int, str]:
    texts = {}
    for line in read_lines(path):
        if line.name not in table.ids or line.fixed_id is not None:
            raise StringError(f"{line.place}: {line.name} must be the name of an English string, without an id")
        string_id = table.ids[line.name]
        if CONVERSION.findall(line.text) != CONVERSION.findall(table.texts[ENGLISH][string_id]):
            raise StringError(f"{line.place}: the format conversions of {line.name} differ from the English")
        texts[string_id] = line.text
    return texts


def read_folder(folder: Path) -> StringTable:
    table = read_english(folder / f"{ENGLISH}.txt")
    paths = {path.stem: path for path in folder.glob("*.txt")}
    if unknown := paths.keys() - LANGUAGE_ORDER:
        raise StringError(f"{folder}: unknown languages {sorted(unknown)}")
    for language in LANGUAGE_ORDER[1:]:
        if language in paths:
            table.texts[language] = read_translation(paths[language], table)
    add_language_names(table)
    return table


def add_language_names(table: StringTable) -> None:
    last_id = max(table.ids.values())
    for language, texts in list(table.texts.items()):
        if LANGUAGE_NAME_ID not in texts:
            continue
        last_id += 1
        table.name_ids[language] = last_id
        for other in table.texts.values():
            other[last_id] = texts[LANGUAGE_NAME_ID]


def package(kind: int, body: bytes) -> bytes:
    return struct.pack("<I", kind << 24 | len(body) + 4) + body


def string_blocks(texts: dict[int, str], last_id: int) -> bytes:
    """Every language runs up to the same id, so that a string added later gets one id in all of them."""
    blocks = bytearray()
    next_id = 1
    for string_id in [*sorted(texts), last_id + 1]:
        if string_id > next_id:
            blocks += struct.pack("<BH", BLOCK_SKIP2, string_id - next_id)
        if string_id in texts:
            blocks += bytes([BLOCK_UCS2]) + (texts[string_id] + "\0").encode("utf-16-le")
        next_id = string_id + 1
    return bytes(blocks) + bytes([BLOCK_END])


def string_packages(table: StringTable) -> list[bytes]:
    packages = []
    for language, texts in table.texts.items():
        code = language.encode() + b"\0"
        header_size = 4 + struct.calcsize("<II32xH") + len(code)
        header = struct.pack("<II32xH", header_size, header_size, LANGUAGE_NAME_ID) + code
        last_id = max([*table.ids.values(), *table.name_ids.values()])
        packages.append(package(PACKAGE_STRINGS, header + string_blocks(texts, last_id)))
    return packages


def package_list(guid: uuid.UUID, packages: list[bytes]) -> bytes:
    body = b"".join(packages) + package(PACKAGE_END, b"")
    return guid.bytes_le + struct.pack("<I", 20 + len(body)) + body


def id_header(table: StringTable, source: Path) -> str:
    lines = [f"// Generated from {source}.", "#pragma once", "", '#include "platform/uefi/types.h"', ""]
    lines += [f"inline constexpr UINT16 {name} = {string_id};" for name, string_id in table.ids.items()]
    lines += ["", "struct BUILT_LANGUAGE_NAME {", "  const char* Code;", "  UINT16 Id;", "};"]
    names = ", ".join(f'{{"{language}", {string_id}}}' for language, string_id in table.name_ids.items())
    lines += [f"inline constexpr BUILT_LANGUAGE_NAME kBuiltLanguageNames[] = {{{names}}};"]
    return "\n".join(lines) + "\n"


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", type=Path)
    parser.add_argument("--guid", type=uuid.UUID, required=True, help="the package list's GUID")
    parser.add_argument("--package-list", type=Path, required=True)
    parser.add_argument("--header", type=Path, required=True)
    arguments = parser.parse_args()
    try:
        table = read_folder(arguments.folder)
    except StringError as error:
        sys.exit(f"error: {error}")
    write_if_changed(arguments.package_list, package_list(arguments.guid, string_packages(table)))
    write_if_changed(arguments.header, id_header(table, arguments.folder))


if __name__ == "__main__":
    main()
