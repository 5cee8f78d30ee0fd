"""Drive images that hold one FAT file system."""

import struct
import subprocess
import zlib
from pathlib import Path, PurePosixPath
from uuid import UUID, uuid4

SECTOR = 512
VOLUME_SECTORS = 64 * 1024 * 1024 // SECTOR
EFI_SYSTEM_PARTITION = UUID("C12A7328-F81F-11D2-BA4B-00A0C93EC93B")


class Stick:
    """A drive without a partition table. Paths on it are written with forward slashes."""

    first_sector = 0

    def __init__(self, path):
        self.path = path

    def create(self, files, label="QIRO"):
        """Makes the image anew. `files` maps paths on the drive to bytes or to files of this computer."""
        with self.path.open("wb") as image:
            # As much room again behind the volume as before it.
            image.truncate((VOLUME_SECTORS + 2 * self.first_sector) * SECTOR)
        self._mtools("mformat", "-F", "-T", str(VOLUME_SECTORS), "-v", label, "::")
        for name, content in files.items():
            self.write(name, content)
        return self

    def write(self, name, content):
        existing = self.list()
        for folder in reversed(PurePosixPath(name).parents[:-1]):
            if f"{folder}/" not in existing:
                self._mtools("mmd", f"::{folder}")
        data = content.read_bytes() if isinstance(content, Path) else content
        self._mtools("mcopy", "-o", "-", f"::{name}", data=data)

    def read(self, name):
        return self._mtools("mtype", f"::{name}")

    def list(self):
        """Every path on the drive; those of folders end in a slash."""
        # mdir takes an empty drive for a failure.
        listing = self._mtools("mdir", "-/", "-b", "::", check=False)
        return [line.removeprefix("::/") for line in listing.decode().splitlines()]

    def _mtools(self, tool, *arguments, data=None, check=True):
        command = [tool, "-i", f"{self.path}@@{self.first_sector * SECTOR}", *arguments]
        return subprocess.run(command, input=data, capture_output=True, check=check).stdout


class Disk(Stick):
    """A drive with a GUID partition table whose one entry is the file system."""

    first_sector = 2048
    partition_guid = None

    def create(self, files, label="SYSTEM"):
        super().create(files, label)
        self.partition_guid = uuid4()
        last = self.path.stat().st_size // SECTOR - 1
        extent = struct.pack("<QQ", self.first_sector, self.first_sector + VOLUME_SECTORS - 1)
        entries = (EFI_SYSTEM_PARTITION.bytes_le + self.partition_guid.bytes_le + extent).ljust(128 * 128, b"\0")
        disk_guid = uuid4().bytes_le

        def header(own, other, entries_at):
            fields = (own, other, 34, last - 33, disk_guid, entries_at, 128, 128, zlib.crc32(entries))
            data = bytearray(struct.pack("<8sII8x4Q16sQ3I", b"EFI PART", 0x10000, 92, *fields))
            struct.pack_into("<I", data, 16, zlib.crc32(data))
            return data

        protective_mbr = struct.pack("<446x4xB3xII48xH", 0xEE, 1, last, 0xAA55)
        sectors = {0: protective_mbr, 1: header(1, last, 2), 2: entries, last - 32: entries}
        sectors[last] = header(last, 1, last - 32)
        with self.path.open("r+b") as image:
            for sector, data in sectors.items():
                image.seek(sector * SECTOR)
                image.write(data)
        return self
