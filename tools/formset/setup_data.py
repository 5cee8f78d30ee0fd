"""Writes the engine's setup data: its variable table and the form set's pages, compiled ahead.

forms/tables/setup_data_format.h defines the layout.
"""

import struct
import uuid

from .ifr import STANDARD_DEFAULTS
from .model import Condition, Opcode, QuestionFlag, Route

_SIGNATURE = b"$QSD"
_ROOT_FORM_SET = uuid.UUID("3c1e8b52-96d4-4f07-a3b8-e25d704c19fa")
_HEADER = struct.Struct("<20s16s4x7I4x")
_PAGE = struct.Struct("<8xHH2xHHH8xI")
_CONTROL = struct.Struct("<8xIH2xB3xHHH2xIH6xQqHHH2x")
_VARIABLE = struct.Struct("<16s80sIII12xH6x")
_FORM_SET_ENTRY = struct.Struct("<16sHH")
_FINGERPRINT = struct.Struct("<I4x")
_SCREEN_STRINGS_SIZE = 16

_ROOT_PAGE, _FIRST_PAGE, _NO_PAGE = 0, 1, 0xFFFF
_BOARD_FORM_SET_INDEX = 1
# Where the loader writes the root page's first goto in its stand-in forms package.
_ROOT_GOTO_OFFSET = 27
_CLOCK_REFRESH = 5 << 8

_KINDS = {
    Opcode.REF: 0x01,
    Opcode.TEXT: 0x03,
    Opcode.DATE: 0x04,
    Opcode.TIME: 0x05,
    Opcode.ONE_OF: 0x06,
    Opcode.SUBTITLE: 0x08,
    Opcode.CHECKBOX: 0x0A,
    Opcode.NUMERIC: 0x0B,
    Opcode.PASSWORD: 0x0D,
    Opcode.STRING: 0x13,
    Opcode.NO_SUBMIT_IF: 0x16,
    Opcode.ACTION: 0x1B,
}
_CONTROL_VISIBLE = 0x01
_CONTROL_FLAGS = {QuestionFlag.RESET: 0x08, QuestionFlag.READONLY: 0x10, QuestionFlag.CALLBACK: 0x20}
_VARIABLE_READ_ONLY = 0x0002
_VARIABLE_FLAGS = {Route.DRIVER: 0, Route.MEMORY: 0x0004, Route.DIRECT: 0x1000}


def _aligned(data):
    return data + bytes(-len(data) % 8)


def _offset_table(records, base=0):
    """A count, an offset for each record, then the records. Offsets count from `base` before it."""
    offsets, offset = [], len(_aligned(bytes(4 + 4 * len(records))))
    for record in records:
        offsets.append(base + offset)
        offset += len(record)
    head = struct.pack(f"<{len(records) + 1}I", len(records), *offsets)
    return _aligned(_aligned(head) + b"".join(records))


def _control(kind, *, variable=0, question=0, page=0, target=_NO_PAGE, flags=0, help_text=0,
             opcode=0, condition=0, prompt=0, default=b"", listed=False):
    width = len(default)
    head = _CONTROL.pack(variable, question, listed, kind, page, target, _CONTROL_VISIBLE | flags,
                         help_text, opcode, condition, width, width, prompt)
    default_list = struct.pack("<H", STANDARD_DEFAULTS) + default if listed else b""
    return _aligned(head + bytes(width) + default + default_list)


def _placed_control(placement, page, page_indexes):
    row = placement.item
    kind = _KINDS[row.opcode]
    if isinstance(row, Condition):
        return _control(kind, page=page, condition=placement.condition_offset)
    flags = sum(bit for flag, bit in _CONTROL_FLAGS.items() if flag in row.flags)
    if row.opcode in (Opcode.DATE, Opcode.TIME):
        flags |= _CLOCK_REFRESH
    return _control(
        kind,
        variable=row.storage.variable.index if row.storage else 0,
        question=row.question_id,
        page=page,
        target=page_indexes.get(row.target, _NO_PAGE),
        flags=flags,
        help_text=0 if row.opcode is Opcode.SUBTITLE else row.help,
        opcode=placement.offset,
        condition=placement.condition_offset and placement.condition_offset - placement.offset,
        prompt=row.prompt,
        default=row.default_bytes,
        listed=row.default is not None and row.opcode in (Opcode.NUMERIC, Opcode.STRING),
    )


def _parents(placements, page_indexes):
    """A page hangs under the page with the last goto to it, else under the first page."""
    parents = dict.fromkeys(page_indexes, _FIRST_PAGE)
    for name, placed in placements.items():
        for row in (placement.item for placement in placed):
            if row.opcode is Opcode.REF and row.target != name:
                parents[row.target] = page_indexes[name]
    parents[next(iter(page_indexes))] = _ROOT_PAGE
    return parents


def _pages_and_controls(form_set, placements):
    area = bytearray()

    def page(head, controls):
        offsets = []
        for control in controls:
            offsets.append(len(area))
            area.extend(control)
        return _aligned(_PAGE.pack(*head, len(offsets)) + struct.pack(f"<{len(offsets)}I", *offsets))

    # The area's first record is the blank line, which the loader reuses between top-level entries.
    root_goto = _control(_KINDS[Opcode.REF], target=_FIRST_PAGE, opcode=_ROOT_GOTO_OFFSET)
    pages = [page((0, 0, 0, _ROOT_PAGE, _ROOT_PAGE), [_control(0), root_goto])]
    indexes = {name: index for index, name in enumerate(form_set.forms, _FIRST_PAGE)}
    parents = _parents(placements, indexes)
    for name, form in form_set.forms.items():
        index = indexes[name]
        controls = [_placed_control(placement, index, indexes) for placement in placements[name]]
        pages.append(page((_BOARD_FORM_SET_INDEX, form.id, form.title, index, parents[name]), controls))
    return pages, bytes(area)


def _variable(variable):
    flags = _VARIABLE_FLAGS[variable.route] | (_VARIABLE_READ_ONLY if variable.read_only else 0)
    return _VARIABLE.pack(variable.guid.bytes_le, variable.name.encode("utf-16-le"),
                          variable.attributes, variable.store_id, flags, variable.layout.size)


def _special(special):
    """A special-control record has the layout of a variable record."""
    paths = special.paths.encode("utf-16-le")
    return _VARIABLE.pack(special.guid.bytes_le, paths, special.flags, special.action, 0, 0)


def build_setup_data(form_set, package, placements):
    """Returns the block that follows the setup-data GUID in the product's firmware file."""
    pages, controls = _pages_and_controls(form_set, placements)
    entries = [
        _FORM_SET_ENTRY.pack(_ROOT_FORM_SET.bytes_le, 0, 0),
        _FORM_SET_ENTRY.pack(form_set.guid.bytes_le, form_set.form_class, 0),
    ]
    tables = [
        bytes(_SCREEN_STRINGS_SIZE),
        _offset_table(pages, base=_HEADER.size + _SCREEN_STRINGS_SIZE),
        controls,
        _offset_table([_variable(variable) for variable in form_set.variables]),
        _FINGERPRINT.pack(len(package)),
        _offset_table([_special(special) for special in form_set.specials]),
        _offset_table(entries),
    ]
    offsets = [_HEADER.size + sum(map(len, tables[:n])) for n in range(len(tables))]
    return _HEADER.pack(_SIGNATURE, _ROOT_FORM_SET.bytes_le, *offsets) + b"".join(tables)
