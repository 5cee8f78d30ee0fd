"""Writes a form set as a UEFI forms package, and notes where each row went."""

import struct
import uuid
from dataclasses import dataclass

from .expressions import ExpressionCompiler
from .model import Condition, Opcode, Option, Route, Row
from .rows import encode

_FORMS_PACKAGE = 0x02
_PLATFORM_SETUP_CLASS = uuid.UUID("93039971-8545-4b04-b45e-32eb8326040e")
_EXTENSION_GUID = uuid.UUID("0f0b1735-87a0-4193-b266-538c38af48ce")
_EXTENSION_CLASS = 3
_EXTENSION_SUBCLASS = 4
_SCOPE = 0x80
_OPTION_IS_DEFAULT = 0x10
_KEPT_IN_CLOCK = 0x10
_TYPE_STRING = 7
_NO_STORAGE = (0, 0xFFFF)
STANDARD_DEFAULTS = 0


@dataclass
class Placement:
    """A row or a no-submit check in the package. Offsets count from the package's header."""

    item: Row | Condition
    offset: int
    condition_offset: int  # of the outermost condition around it; 0 for none


def _size_code(row):
    return row.storage.layout.size.bit_length() - 1


class PackageWriter:
    def __init__(self, symbols, form_set):
        self._symbols = symbols
        self._set = form_set
        self._data = bytearray(4)
        self._placed = []
        self.placements = {}  # by form name

    def write(self):
        form_set = self._set
        head = struct.pack("<16sHHB", form_set.guid.bytes_le, form_set.title, form_set.help, 1)
        self._emit(Opcode.FORM_SET, head + _PLATFORM_SETUP_CLASS.bytes_le, scope=True)
        for extension, value in ((_EXTENSION_CLASS, form_set.form_class), (_EXTENSION_SUBCLASS, 0)):
            self._emit(Opcode.GUID, struct.pack("<16sBH", _EXTENSION_GUID.bytes_le, extension, value))
        self._emit(Opcode.DEFAULTSTORE, struct.pack("<HH", form_set.defaults_name, STANDARD_DEFAULTS))
        for index in sorted({index for index, _ in form_set.stored_questions}):
            self._store(form_set.variables[index])
        for name, form in form_set.forms.items():
            self._placed = self.placements[name] = []
            self._emit(Opcode.FORM, struct.pack("<HH", form.id, form.title), scope=True)
            self._block(form.children, 0, None)
            self._emit(Opcode.END)
        self._emit(Opcode.END)
        self._data[:4] = struct.pack("<I", len(self._data) | _FORMS_PACKAGE << 24)
        return bytes(self._data)

    def _emit(self, opcode, payload=b"", scope=False):
        self._data += bytes([opcode, len(payload) + 2 | (_SCOPE if scope else 0)]) + payload

    def _store(self, variable):
        guid, size = variable.guid.bytes_le, variable.layout.size
        name = variable.name.encode("ascii") + b"\0"
        if variable.route is Route.DRIVER:
            self._emit(Opcode.VARSTORE, struct.pack("<16sHH", guid, variable.store_id, size) + name)
        else:
            head = struct.pack("<H16sIH", variable.store_id, guid, variable.attributes, size)
            self._emit(Opcode.VARSTORE_EFI, head + name)

    def _block(self, children, condition_offset, question):
        for child in children:
            if isinstance(child, Condition):
                self._condition(child, condition_offset, question)
            elif isinstance(child, Option):
                self._option(child, question)
            else:
                self._row(child, condition_offset)

    def _condition(self, condition, outer_offset, question):
        offset = len(self._data)
        payload = b""
        if condition.opcode is Opcode.NO_SUBMIT_IF:
            payload = struct.pack("<H", condition.message)
            self._placed.append(Placement(condition, 0, offset))
        self._emit(condition.opcode, payload, scope=True)
        first, *others = ExpressionCompiler(self._symbols, self._set, condition).compile()
        # An expression of several opcodes is one scope, opened by its first.
        self._emit(*first, scope=bool(others))
        for step in others:
            self._emit(*step)
        if others:
            self._emit(Opcode.END)
        self._block(condition.children, outer_offset or offset, question)
        self._emit(Opcode.END)

    def _option(self, option, question):
        code = _size_code(question)
        flags = code | (_OPTION_IS_DEFAULT if option.value == question.default else 0)
        value = encode(question.source, option.value, question.storage.layout.size)
        self._emit(Opcode.ONE_OF_OPTION, struct.pack("<HBB", option.text, flags, code) + value)

    def _row(self, row, condition_offset):
        self._placed.append(Placement(row, len(self._data), condition_offset))
        payload = struct.pack("<HH", row.prompt, row.help)
        if row.question_id:
            storage = row.storage
            store = (storage.variable.store_id, storage.offset) if storage else _NO_STORAGE
            payload += struct.pack("<HHHB", row.question_id, *store, row.flags)
        default = self._default(row)
        scope = bool(default or row.children)
        self._emit(row.opcode, payload + self._details(row), scope)
        if default:
            self._emit(Opcode.DEFAULT, default)
        self._block(row.children, 0, row)
        if scope:
            self._emit(Opcode.END)

    @staticmethod
    def _default(row):
        """The payload of the row's DEFAULT opcode. Options and check boxes carry theirs as a flag."""
        if row.default is not None and row.opcode is Opcode.NUMERIC:
            return struct.pack("<HB", STANDARD_DEFAULTS, _size_code(row)) + row.default_bytes
        if row.default is not None and row.opcode is Opcode.STRING:
            return struct.pack("<HBH", STANDARD_DEFAULTS, _TYPE_STRING, row.default)
        return b""

    def _details(self, row):
        """What follows the statement or question header."""
        match row.opcode:
            case Opcode.SUBTITLE:
                return b"\0"
            case Opcode.TEXT:
                return struct.pack("<H", row.value_text)
            case Opcode.REF:
                if row.target not in self._set.forms:
                    raise row.source.error(f"there is no form {row.target}")
                return struct.pack("<H", self._set.forms[row.target].id)
            case Opcode.ACTION:
                return struct.pack("<H", 0)
            case Opcode.DATE | Opcode.TIME:
                return bytes([_KEPT_IN_CLOCK])
            case Opcode.CHECKBOX:
                return bytes([row.default])
            case Opcode.STRING:
                return bytes([row.minimum, row.maximum, 0])
            case Opcode.PASSWORD:
                return struct.pack("<HH", row.minimum, row.maximum)
        width = row.storage.layout.size
        limits = (encode(row.source, n, width) for n in (row.minimum, row.maximum, row.step))
        return bytes([_size_code(row) | row.display]) + b"".join(limits)
