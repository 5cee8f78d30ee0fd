"""Takes packed records, enumerators and GUIDs from C++ headers, so that a layout is written once."""

import re
import uuid
from dataclasses import dataclass, field

_COMMENT = re.compile(r"//[^\n]*")
_DEFINITION = re.compile(r"(enum class|struct) (\w+)(?: : (\w+))? \{([^{}]*)\};")
_MEMBER = re.compile(r"(\w+) (\w+)(?:\[(\w+)\])?")
_GUID = re.compile(r'EFI_GUID (\w+) =\s*"([-\w]+)"_guid')
_COUNT = re.compile(r"constexpr UINT\w+ (k\w+) = (\d+);")
_SCALARS = {"UINT8": 1, "INT8": 1, "UINT16": 2, "INT16": 2, "CHAR16": 2, "UINT32": 4, "UINT64": 8}


@dataclass
class Layout:
    """A scalar, an array (`element` is set) or a record (`members` maps names to offset and layout)."""

    size: int
    element: "Layout | None" = None
    members: dict = field(default_factory=dict)

    def array(self, count):
        return Layout(self.size * count, element=self)


class Declarations:
    """What the headers read so far declare."""

    def __init__(self):
        self.layouts = {name: Layout(size) for name, size in _SCALARS.items()}
        self.constants = {}
        self.guids = {}

    def read(self, path):
        text = _COMMENT.sub("", path.read_text(encoding="utf-8"))
        self.constants.update((name, int(value)) for name, value in _COUNT.findall(text))
        for kind, name, base, body in _DEFINITION.findall(text):
            if kind == "struct":
                self._add_record(name, body)
            elif base in self.layouts:
                self._add_enumeration(name, base, body)
        self.guids.update((name, uuid.UUID(guid)) for name, guid in _GUID.findall(_DEFINITION.sub("", text)))

    def _add_enumeration(self, name, base, body):
        self.layouts[name] = self.layouts[base]
        value = -1
        for enumerator, given in re.findall(r"(\w+)(?: = (0x\w+|\d+))?", body):
            value = int(given, 0) if given else value + 1
            self.constants[f"{name}.{enumerator}"] = value

    def _add_record(self, name, body):
        """A record with any member that is not plain data stays unknown."""
        record = Layout(0)
        for declaration in filter(None, map(str.strip, body.split(";"))):
            if declaration.startswith("static "):
                self.guids.update((f"{name}.{n}", uuid.UUID(guid)) for n, guid in _GUID.findall(declaration))
                continue
            member = _MEMBER.fullmatch(declaration)
            if not member or member[1] not in self.layouts:
                return
            layout = self.layouts[member[1]]
            if member[3]:
                layout = layout.array(self.constants.get(member[3]) or int(member[3]))
            record.members[member[2]] = (record.size, layout)
            record.size += layout.size
        self.layouts[name] = record
