"""The demo board's update file: a capsule header with the model and a checksum, then the board volume."""

import re
import struct
import zlib
from uuid import UUID

from .files import SectionType

CAPSULE_GUID = UUID("4A3CA68B-7723-48FB-803D-578CC1FEC44D")
HEADER_SIZE = 2048
FIELDS = struct.Struct("<16sIIIHI")
VERSION_STAMP = re.compile(rb"(?<=FirmwareVersion=)\d{4}(?=\0)")


def stamp_version(file, version):
    """Gives the drivers in a firmware file another version, as platform/firmware_version.cpp reads it."""
    for section in file.sections:
        if section.type == SectionType.PE32:
            section.body = VERSION_STAMP.sub(version.encode(), section.body)
    return file


def capsule(volume, model):
    sealed = model.encode().ljust(HEADER_SIZE - FIELDS.size, b"\0") + volume.data
    size = FIELDS.size + len(sealed)
    return FIELDS.pack(CAPSULE_GUID.bytes_le, HEADER_SIZE, 0, size, HEADER_SIZE, zlib.crc32(sealed)) + sealed
