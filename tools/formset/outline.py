"""Reads a form source: one statement a line, nested by indentation."""

import shlex
from dataclasses import dataclass, field
from pathlib import Path


class SourceError(Exception):
    """A mistake in a form source. The message starts with its file and line."""


@dataclass
class Statement:
    """`keyword word ... key=value ...`, and the statements indented under it."""

    where: str
    keyword: str
    text: str
    children: list["Statement"] = field(default_factory=list)

    def error(self, message):
        return SourceError(f"{self.where}: {message}")

    def parse(self, words=0, keys=(), flags=()):
        """Returns the leading words and the options. A flag's value is True."""
        try:
            tokens = shlex.split(self.text)
        except ValueError as problem:
            raise self.error(problem) from None
        if len(tokens) < words:
            raise self.error(f"'{self.keyword}' needs {words} word(s)")
        options = {}
        for token in tokens[words:]:
            key, assigned, value = token.partition("=")
            if key not in (keys if assigned else flags):
                raise self.error(f"'{self.keyword}' does not take '{token}'")
            options[key] = value if assigned else True
        return tokens[:words], options


def read_outline(path):
    """Returns the top-level statements, with every `include` expanded."""
    path = Path(path)
    top = []
    open_levels = [(-1, top)]
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        content = line.partition("#")[0].strip()
        if not content:
            continue
        indent = len(line) - len(line.lstrip())
        while indent <= open_levels[-1][0]:
            open_levels.pop()
        keyword, _, text = content.partition(" ")
        statement = Statement(f"{path}:{number}", keyword, text.strip())
        if keyword == "include":
            (name,), _ = statement.parse(1)
            open_levels[-1][1].extend(read_outline(path.parent / name))
        else:
            open_levels[-1][1].append(statement)
            open_levels.append((indent, statement.children))
    return top
