"""Resolves the names that a form source uses: strings, numbers, GUIDs, types and storage."""

import re
import uuid

from .headers import Declarations
from .model import Storage


class Symbols:
    def __init__(self, string_ids, english):
        """`string_ids` maps a string's name (STR_...) to its id, `english` an id to its text."""
        self.declarations = Declarations()
        self.stores = {}
        self._string_ids = string_ids
        self._english = english

    def string(self, statement, name, fallback=None):
        for candidate in filter(None, (name, fallback)):
            if f"STR_{candidate}" in self._string_ids:
                return self._string_ids[f"STR_{candidate}"]
        raise statement.error(f"there is no string STR_{name}")

    def english(self, string_id):
        return self._english[string_id]

    def number(self, statement, text):
        if text in self.declarations.constants:
            return self.declarations.constants[text]
        try:
            return int(text, 0)
        except ValueError:
            raise statement.error(f"'{text}' is neither a number nor an enumerator") from None

    def guid(self, statement, text):
        try:
            return self.declarations.guids.get(text) or uuid.UUID(text)
        except ValueError:
            raise statement.error(f"'{text}' is not a GUID") from None

    def layout(self, statement, name):
        if name not in self.declarations.layouts:
            raise statement.error(f"no header declares a plain type {name}")
        return self.declarations.layouts[name]

    def storage(self, statement, path):
        """Follows `Store.Member.Member[2]` to the field that it names."""
        store, *steps = re.findall(r"\w+", path)
        if store not in self.stores:
            raise statement.error(f"there is no variable {store}")
        storage = self.stores[store]
        offset, layout = storage.offset, storage.layout
        for step in steps:
            if step in layout.members:
                distance, layout = layout.members[step]
            elif layout.element and step.isdigit() and int(step) * layout.element.size < layout.size:
                distance, layout = int(step) * layout.element.size, layout.element
            else:
                raise statement.error(f"{path} has no part '{step}'")
            offset += distance
        return Storage(storage.variable, offset, layout)
