"""Writes the "StdDefaults" store: one NVAR record for each variable that has default values."""

import struct

_LAST_OF_CHAIN = b"\xff\xff\xff"
_VALID = 0x80
_NARROW_NAME = 0x02
_HEADER_SIZE = 10


def build_default_store(variables):
    records, guids = [], []
    for variable in variables:
        if variable.defaults is None:
            continue
        if variable.guid not in guids:
            guids.append(variable.guid)
        name = variable.name.encode("ascii") + b"\0"
        body = bytes([guids.index(variable.guid)]) + name + variable.defaults
        size = _HEADER_SIZE + len(body)
        records.append(struct.pack("<4sH3sB", b"NVAR", size, _LAST_OF_CHAIN, _VALID | _NARROW_NAME))
        records.append(body)
    # The GUID table grows downwards from the end of the store.
    return b"".join(records) + b"".join(guid.bytes_le for guid in reversed(guids))
