"""Turns the top-level statements of a form source into a FormSet."""

import uuid
from pathlib import Path

from .model import Form, FormSet, Route, Special, Storage, Variable
from .rows import RowParser, encode

# The engine addresses the variables below this index by number.
FIXED_VARIABLE_COUNT = 55
FIRST_STORE_ID = 0x100
NAME_LIMIT = 39

_RESERVED_GUID = uuid.UUID("5d6f3a0e-7c21-4b9a-9e54-0b8c1f72a6d3")
_ATTRIBUTES = {"nv": 0x1, "boot": 0x2, "runtime": 0x4}
_ACTIONS = {
    "boot_option": 1,
    "exit": 2,
    "driver_callback": 3,
    "language": 5,
    "legacy_group": 7,
    "drive_security": 8,
    "added_form_set": 14,
    "driver_health": 16,
    "controller_health": 17,
    "driver_option": 18,
}
_SPECIAL_RUNS_ACTION = 0x01
_SPECIAL_BOOTS_PATHS = 0x04


class Parser:
    def __init__(self, symbols):
        self._symbols = symbols
        self._set = FormSet()
        self._rows = RowParser(symbols, self._set)
        self._variables = {}

    def parse(self, statements):
        for statement in statements:
            handler = getattr(self, f"_parse_{statement.keyword}", None)
            if not handler:
                raise statement.error(f"'{statement.keyword}' cannot stand outside a form")
            handler(statement)
        self._set.variables = [
            self._variables.get(index) or self._reserved_variable(index)
            for index in range(self._next_free_index())
        ]
        return self._set

    def _next_free_index(self):
        return max([FIXED_VARIABLE_COUNT - 1, *self._variables]) + 1

    def _reserved_variable(self, index):
        layout = self._symbols.declarations.layouts["UINT16"]
        name = f"Reserved{index}"
        return Variable(index, 0, _RESERVED_GUID, name, _ATTRIBUTES["boot"], layout, Route.MEMORY)

    def _parse_header(self, statement):
        (name,), _ = statement.parse(1)
        self._symbols.declarations.read(Path(name))

    def _parse_formset(self, statement):
        (name, guid), options = statement.parse(2, keys=("class",))
        self._set.guid = self._symbols.guid(statement, guid)
        self._set.title = self._symbols.string(statement, name)
        self._set.help = self._symbols.string(statement, f"{name}_HELP")
        self._set.form_class = self._symbols.number(statement, options.get("class", "0"))
        self._set.defaults_name = self._symbols.string(statement, "STANDARD_DEFAULTS")

    def _parse_variable(self, statement):
        symbols = self._symbols
        (alias, layout, guid), options = statement.parse(
            3, keys=("index", "name", "access", "route", "id"), flags=("readonly", "create")
        )
        index = symbols.number(statement, options.get("index", str(self._next_free_index())))
        name = options.get("name", alias)
        if index in self._variables or alias in symbols.stores:
            raise statement.error(f"variable {alias} or its index is taken")
        if len(name) > NAME_LIMIT:
            raise statement.error(f"a variable's name has at most {NAME_LIMIT} characters")
        try:
            attributes = sum(_ATTRIBUTES[word] for word in options.get("access", "boot").split(","))
            route = Route(options.get("route", "direct"))
        except (KeyError, ValueError) as problem:
            raise statement.error(f"unknown access or route: {problem}") from None
        variable = Variable(
            index=index,
            store_id=symbols.number(statement, options.get("id", str(FIRST_STORE_ID + index))),
            guid=symbols.guid(statement, guid),
            name=name,
            attributes=attributes,
            layout=symbols.layout(statement, layout),
            route=route,
            read_only="readonly" in options,
            created_by_board="create" in options,
        )
        self._variables[index] = variable
        symbols.stores[alias] = Storage(variable, 0, variable.layout)

    def _parse_overlay(self, statement):
        (alias, name, path), _ = statement.parse(3)
        area = self._symbols.storage(statement, path)
        layout = self._symbols.layout(statement, name)
        if layout.size > area.layout.size:
            raise statement.error(f"{name} does not fit in {path}")
        self._symbols.stores[alias] = Storage(area.variable, area.offset, layout)

    def _parse_default(self, statement):
        path, *values = statement.text.split()
        storage = self._symbols.storage(statement, path)
        width = (storage.layout.element or storage.layout).size
        if len(values) * width != storage.layout.size:
            raise statement.error(f"{path} takes {storage.layout.size // width} value(s)")
        numbers = (self._symbols.number(statement, value) for value in values)
        storage.set_default(b"".join(encode(statement, number, width) for number in numbers))

    def _parse_special(self, statement):
        (path,), options = statement.parse(1, keys=("action", "boot"))
        guid = self._symbols.storage(statement, path).variable.guid
        if len(options.get("boot", "")) > NAME_LIMIT:
            raise statement.error(f"the paths have at most {NAME_LIMIT} characters in all")
        if "boot" in options:
            special = Special(guid, _SPECIAL_BOOTS_PATHS, 0, options["boot"])
        elif options.get("action") in _ACTIONS:
            special = Special(guid, _SPECIAL_RUNS_ACTION, _ACTIONS[options["action"]], "")
        else:
            raise statement.error(f"'special' needs boot= or action= one of {', '.join(_ACTIONS)}")
        self._set.specials.append(special)

    def _parse_choices(self, statement):
        (name,), _ = statement.parse(1)
        self._rows.choices[name] = statement.children

    def _parse_form(self, statement):
        (name, number), _ = statement.parse(2)
        form_id = self._symbols.number(statement, number)
        if name in self._set.forms or any(form.id == form_id for form in self._set.forms.values()):
            raise statement.error(f"form {name} or its id is taken")
        title = self._symbols.string(statement, name)
        self._set.forms[name] = Form(form_id, title, self._rows.parse_form(name, statement.children))
