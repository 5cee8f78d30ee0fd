"""Debian's OVMF, made into the lower half of the demo board."""

import hashlib
import lzma
import struct
from pathlib import Path
from uuid import UUID

from .files import SECTION_HEADER_SIZE, File, FileType, Section, SectionType, pack_sections, parse_sections
from .variables import Variable, VariableStore
from .volume import Volume

FOLDER = Path("/usr/share/OVMF")
CODE = FOLDER / "OVMF_CODE_4M.fd"
VARIABLES = FOLDER / "OVMF_VARS_4M.fd"
SECURE_BOOT_VARIABLES = FOLDER / "OVMF_VARS_4M.snakeoil.fd"

BOOT_MANAGER_FILE = UUID("6D33944A-EC75-4855-A54D-809C75241F6C")
# board/loader/loader.h names them.
RECOVERY_COPY_FILE = UUID("3C1F9A7E-5B0D-4E62-A8C4-71D2E6F0B593")
RECOVERY_COPY_DIGEST_TAG = UUID("6A0E5C3B-2F84-4D91-B7A6-1E9C08D4F253")
LZMA_SECTION = UUID("EE4E5898-3914-4259-9D6E-DC7BD79403CF")
PROCESSING_REQUIRED = 0x01
PLATFORM_CONFIG = UUID("7235C51C-0C80-4CAB-87AC-3B084A6304B1")
GUIDED_HEADER_SIZE = 20
SHELL_NAME = "Shell"


def blank_variables(resolution=(1024, 768), secure_boot=False):
    """A new machine's variable store, which asks OVMF for a console of that resolution."""
    store = VariableStore((SECURE_BOOT_VARIABLES if secure_boot else VARIABLES).read_bytes())
    # The store with the keys has been through a boot under OVMF's own boot manager.
    for variable in store.variables():
        if variable.name.startswith(("Boot", "Key0", "Timeout")):
            store.set(Variable(variable.name, b"", variable.vendor))
    store.set(Variable("PlatformConfig", struct.pack("<II", *resolution), PLATFORM_CONFIG))
    return store


class Code:
    """OVMF's code: a volume whose one compressed file holds the PEI and the DXE volume, then the reset code."""

    def __init__(self):
        image = CODE.read_bytes()
        (size,) = struct.unpack_from("<Q", image, 32)
        self._outer = Volume(image[:size])
        self._reset_code = image[size:]
        self._file = next(file for file in self._outer.files() if file.type == FileType.VOLUME_IMAGE)
        packed = self._file.section(SectionType.GUID_DEFINED)[GUIDED_HEADER_SIZE:]
        self._sections = parse_sections(lzma.LZMADecompressor(lzma.FORMAT_ALONE).decompress(packed))
        self._dxe_section = [each for each in self._sections if each.type == SectionType.VOLUME_IMAGE][1]
        self.dxe_volume = Volume(self._dxe_section.body)

    def shell(self):
        for file in self.dxe_volume.files():
            if file.type == FileType.APPLICATION and file.name == SHELL_NAME:
                return file
        raise KeyError(f"OVMF's code holds no application named {SHELL_NAME}")

    def pack(self, outer_files=()):
        """The code, with more files in the outer volume, where the firmware does not unpack them at every start."""
        self._dxe_section.body = bytes(self.dxe_volume.data)
        guided = self._file.sections[0]
        guided.body = guided.body[:GUIDED_HEADER_SIZE] + _compress(pack_sections(self._sections))
        self._outer.replace(self._file)
        for file in outer_files:
            self._outer.append(file)
        return bytes(self._outer.data) + self._reset_code


def recovery_copy(volume):
    """The board volume, packed, as the loader starts it when the one in the flash is half-written."""
    raw = pack_sections([Section(SectionType.RAW, bytes(volume.data))])
    header = LZMA_SECTION.bytes_le + struct.pack("<HH", SECTION_HEADER_SIZE + GUIDED_HEADER_SIZE, PROCESSING_REQUIRED)
    # It shares the little room left in the outer volume with whatever OVMF adds there.
    packed = _compress(raw, preset=9)
    return File(RECOVERY_COPY_FILE, FileType.FREEFORM, [Section(SectionType.GUID_DEFINED, header + packed)])


def with_copy_digest(loader, volume):
    """The loader, told which recovery copy it may start."""
    tag = Section.freeform(RECOVERY_COPY_DIGEST_TAG, hashlib.sha256(volume.data).digest())
    return File(loader.guid, loader.type, loader.sections + [tag])


def code_with_loader(loader, board, shell_guid=None):
    """OVMF's code without its boot manager, with the driver that brings up the board volume and that volume's
    recovery copy, whose digest the driver gets. With shell_guid, OVMF's shell application is also offered under that
    GUID, where the setup's Shell tile looks for it."""
    code = Code()
    code.dxe_volume.delete(BOOT_MANAGER_FILE)
    code.dxe_volume.append(with_copy_digest(loader, board))
    if shell_guid is not None:
        code.dxe_volume.append(File(shell_guid, FileType.APPLICATION, code.shell().sections))
    return code.pack([recovery_copy(board)])


def _compress(data, preset=1):
    packed = lzma.compress(data, lzma.FORMAT_ALONE, preset=preset)
    # The firmware sizes its buffer from the header, where liblzma writes "unknown".
    return packed[:5] + struct.pack("<Q", len(data)) + packed[13:]
