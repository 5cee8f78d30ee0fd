"""Firmware files and their sections, as the PI specification's firmware file system lays them out."""

import struct
from dataclasses import dataclass
from enum import IntEnum
from uuid import UUID

FILE_HEADER_SIZE = 24
SECTION_HEADER_SIZE = 4
ERASED = b"\xff"


class FileType(IntEnum):
    FREEFORM = 0x02
    DRIVER = 0x07
    APPLICATION = 0x09
    VOLUME_IMAGE = 0x0B
    PAD = 0xF0


class SectionType(IntEnum):
    GUID_DEFINED = 0x02
    PE32 = 0x10
    DXE_DEPEX = 0x13
    USER_INTERFACE = 0x15
    VOLUME_IMAGE = 0x17
    FREEFORM = 0x18
    RAW = 0x19


def align(offset, boundary):
    return -(-offset // boundary) * boundary


def read_size(data, offset):
    """The three-byte size of a file or section header."""
    return int.from_bytes(data[offset : offset + 3], "little")


@dataclass
class Section:
    type: int
    body: bytes

    @classmethod
    def name(cls, text):
        return cls(SectionType.USER_INTERFACE, (text + "\0").encode("utf-16-le"))

    @classmethod
    def freeform(cls, tag, data):
        return cls(SectionType.FREEFORM, tag.bytes_le + data)

    @classmethod
    def depends_on(cls, protocols):
        """A dependency expression that holds once all the protocols are installed."""
        push, both, true, end = b"\x02", b"\x03", b"\x06", b"\x08"
        return cls(SectionType.DXE_DEPEX, true + b"".join(push + guid.bytes_le + both for guid in protocols) + end)


def pack_sections(sections):
    data = b""
    for section in sections:
        data = data.ljust(align(len(data), 4), b"\0")
        data += (SECTION_HEADER_SIZE + len(section.body)).to_bytes(3, "little") + bytes([section.type]) + section.body
    return data


def parse_sections(data):
    sections = []
    offset = 0
    while offset + SECTION_HEADER_SIZE <= len(data):
        end = offset + read_size(data, offset)
        sections.append(Section(data[offset + 3], bytes(data[offset + SECTION_HEADER_SIZE : end])))
        offset = align(end, 4)
    return sections


@dataclass
class File:
    guid: UUID
    type: int
    sections: list

    @classmethod
    def parse(cls, data):
        body = data[FILE_HEADER_SIZE : read_size(data, 20)]
        return cls(UUID(bytes_le=bytes(data[:16])), data[18], parse_sections(body))

    def pack(self):
        no_data_checksum, state_valid = 0xAA, 0xF8
        body = pack_sections(self.sections)
        size = (FILE_HEADER_SIZE + len(body)).to_bytes(3, "little")
        header = bytearray(self.guid.bytes_le + struct.pack("<2xBx3sx", self.type, size))
        header[16] = -sum(header) & 0xFF
        header[17] = no_data_checksum
        header[23] = state_valid
        return bytes(header) + body

    def section(self, section_type):
        """The body of the first section of that type, or None."""
        return next((section.body for section in self.sections if section.type == section_type), None)

    @property
    def name(self):
        return (self.section(SectionType.USER_INTERFACE) or b"").decode("utf-16-le").rstrip("\0")
