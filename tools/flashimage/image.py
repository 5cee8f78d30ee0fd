"""The 8 MiB flash chip: the board volume, the variable store, OVMF's code."""

from dataclasses import dataclass

from .variables import VariableStore
from .volume import Volume

BOARD_VOLUME_SIZE = 0x400000
VARIABLE_STORE_SIZE = 0x84000


def board_volume(files):
    """A board volume of the files, of which a later one takes the place of an earlier one with its GUID."""
    return Volume.build(BOARD_VOLUME_SIZE, {file.guid: file for file in files}.values())


@dataclass
class FlashImage:
    board: Volume
    variables: VariableStore
    code: bytes

    @classmethod
    def load(cls, path):
        data = path.read_bytes()
        code_start = BOARD_VOLUME_SIZE + VARIABLE_STORE_SIZE
        variables = VariableStore(data[BOARD_VOLUME_SIZE:code_start])
        return cls(Volume(data[:BOARD_VOLUME_SIZE]), variables, data[code_start:])

    def save(self, path):
        path.write_bytes(self.board.data + self.variables.data + self.code)
