"""OVMF's store of non-volatile variables."""

import struct
from dataclasses import dataclass
from uuid import UUID

from .files import align

NON_VOLATILE, BOOT_SERVICE_ACCESS, RUNTIME_ACCESS = 1, 2, 4
GLOBAL_VARIABLE = UUID("8BE4DF61-93CA-11D2-AA0D-00E098032B8C")

STORE_HEADER_SIZE = 28
RECORD = struct.Struct("<HBxI28xII16s")  # start mark, state, attributes, name size, data size, vendor
START_MARK = 0x55AA
STATE_ADDED = 0x3F
STATE_BEING_REPLACED = 0x3E
STATE_DELETED = 0x3C


@dataclass
class Variable:
    name: str
    data: bytes
    vendor: UUID = GLOBAL_VARIABLE
    attributes: int = NON_VOLATILE | BOOT_SERVICE_ACCESS | RUNTIME_ACCESS


class VariableStore:
    """A log of records, in which the last live record of a name holds."""

    def __init__(self, data):
        self.data = bytearray(data)
        (header,) = struct.unpack_from("<H", self.data, 48)
        self._first = header + STORE_HEADER_SIZE
        self._limit = header + struct.unpack_from("<I", self.data, header + 16)[0]

    def find(self, name, vendor=None):
        """The variable of that name, under any vendor unless one is given, or None."""
        matches = [each for each in self.variables() if each.name == name and vendor in (None, each.vendor)]
        return matches[-1] if matches else None

    def variables(self):
        live = (STATE_ADDED, STATE_BEING_REPLACED)
        return [variable for start, _, variable in self.records() if self.data[start + 2] in live]

    def set(self, variable):
        """Stores the variable as given, however malformed; one without data is deleted."""
        free = self._first
        for start, free, old in self.records():
            if (old.name, old.vendor) == (variable.name, variable.vendor):
                self.data[start + 2] &= STATE_DELETED
        if not variable.data:
            return
        name = (variable.name + "\0").encode("utf-16-le")
        sizes = (len(name), len(variable.data))
        record = RECORD.pack(START_MARK, STATE_ADDED, variable.attributes, *sizes, variable.vendor.bytes_le)
        record += name + variable.data
        if free + len(record) > self._limit:
            raise ValueError(f"the variable store has no room for {variable.name}")
        self.data[free : free + len(record)] = record

    def records(self):
        """(start, end, variable) of each record, live or not."""
        start = self._first
        while start + RECORD.size <= self._limit:
            mark, _, attributes, name_size, data_size, vendor = RECORD.unpack_from(self.data, start)
            name_start = start + RECORD.size
            data_start = name_start + name_size
            end = align(data_start + data_size, 4)
            # A running machine may be half-way through writing its last record.
            if mark != START_MARK or end > self._limit:
                return
            name = self.data[name_start:data_start].decode("utf-16-le", "replace").rstrip("\0")
            data = bytes(self.data[data_start : data_start + data_size])
            yield start, end, Variable(name, data, UUID(bytes_le=vendor), attributes)
            start = end
