"""Firmware volumes."""

import struct
from uuid import UUID

from .files import ERASED, FILE_HEADER_SIZE, File, FileType, align, read_size

FILE_SYSTEM_2 = UUID("8C8CE578-8A3D-4F1C-9935-896185C32DD3")
BLOCK_SIZE = 0x1000
HEADER_SIZE = 0x48
# Readable, writable and memory-mapped; erased bits read as ones; aligned to 16 bytes.
ATTRIBUTES = 0x0004FEFF
STATE_OFFSET = 23
STATE_DELETED = 0x10


class Volume:
    """A volume edited the way flash is: a file is appended or marked deleted, and nothing moves."""

    def __init__(self, data):
        self.data = bytearray(data)

    @classmethod
    def build(cls, size, files):
        fields = (FILE_SYSTEM_2.bytes_le, size, b"_FVH", ATTRIBUTES, HEADER_SIZE, 2, size // BLOCK_SIZE, BLOCK_SIZE)
        header = bytearray(struct.pack("<16x16sQ4sIH5xBII8x", *fields))
        struct.pack_into("<H", header, 50, -sum(struct.unpack(f"<{HEADER_SIZE // 2}H", header)) & 0xFFFF)
        volume = cls(header.ljust(size, ERASED))
        for file in files:
            volume.append(file)
        return volume

    def files(self):
        return [File.parse(self.data[start:end]) for start, end in self._extents() if self._is_live(start)]

    def append(self, file):
        start = align(max((end for _, end in self._extents()), default=HEADER_SIZE), 8)
        packed = file.pack()
        if start + len(packed) > len(self.data):
            raise ValueError(f"{file.name or file.guid} ({len(packed)} bytes) does not fit in the firmware volume")
        self.data[start : start + len(packed)] = packed

    def delete(self, guid):
        self.data[self._find(guid) + STATE_OFFSET] &= ~STATE_DELETED

    def replace(self, file):
        """Rewrites a file that only padding follows, keeping its place."""
        start = self._find(file.guid)
        self.data[start:] = ERASED * (len(self.data) - start)
        self.append(file)

    def _find(self, guid):
        for start, _ in self._extents():
            if self._is_live(start) and self.data[start : start + 16] == guid.bytes_le:
                return start
        raise KeyError(f"the firmware volume has no file {guid}")

    def _is_live(self, start):
        return self.data[start + 18] != FileType.PAD and self.data[start + STATE_OFFSET] & STATE_DELETED

    def _extents(self):
        (start,) = struct.unpack_from("<H", self.data, 48)
        while self.data[start : start + FILE_HEADER_SIZE].strip(ERASED):
            end = start + read_size(self.data, start + 20)
            yield start, end
            start = align(end, 8)
