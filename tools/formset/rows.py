"""Parses what stands inside a form."""

import zlib

from .model import Condition, Opcode, Option, QuestionFlag, Row

# A row under a test against this value is repeated once for each thing that the variable counts.
REPEAT_VALUE = 0xFFFF

_FLAGS = tuple(flag.name.lower() for flag in QuestionFlag)
_DISPLAYS = {"signed": 0x00, "decimal": 0x10, "hex": 0x20}
_CONDITIONS = {"suppress_if": Opcode.SUPPRESS_IF, "gray_out_if": Opcode.GRAY_OUT_IF}


def encode(statement, value, width):
    try:
        return value.to_bytes(width, "little", signed=value < 0)
    except OverflowError:
        raise statement.error(f"{value} does not fit in {width} byte(s)") from None


def options_of(children):
    """Every option of a one-of, those under a condition included."""
    for child in children:
        if isinstance(child, Option):
            yield child
        else:
            yield from options_of(child.children)


class RowParser:
    def __init__(self, symbols, form_set):
        self.choices = {}
        self._symbols = symbols
        self._set = form_set
        self._form = ""

    def parse_form(self, name, statements):
        self._form = name
        return self._block(statements, "row")

    def _block(self, statements, context):
        """Parses rows (`context` "row") or the inside of a question ("part")."""
        block = []
        for statement in statements:
            if statement.keyword in _CONDITIONS:
                opcode = _CONDITIONS[statement.keyword]
                children = self._block(statement.children, context)
                block.append(Condition(statement, opcode, statement.text, children))
            elif handler := getattr(self, f"_{context}_{statement.keyword}", None):
                block.append(handler(statement))
            else:
                raise statement.error(f"'{statement.keyword}' cannot stand here")
        return block

    def _question_id(self, statement, name):
        """Derived from the name, so that stored favourites survive rows being added or moved."""
        question_id = 0x1000 + zlib.crc32(name.encode()) % 0xE000
        for other, taken in self._set.question_ids.items():
            if taken == question_id:
                raise statement.error(f"{name} gets the same question id as {other}; rename one")
        self._set.question_ids[name] = question_id
        return question_id

    def _question(self, statement, opcode, stored, keys=()):
        words, options = statement.parse(2 if stored else 1, ("prompt", "help", *keys), _FLAGS)
        name = words[0]
        prompt = options.get("prompt", name)
        row = Row(
            statement,
            opcode,
            prompt=self._symbols.string(statement, prompt),
            help=self._symbols.string(statement, options.get("help", f"{prompt}_HELP")),
            question_id=self._question_id(statement, name),
            flags=QuestionFlag(sum(f for f in QuestionFlag if f.name.lower() in options)),
            children=self._block(statement.children, "part"),
        )
        if stored:
            self._bind(row, words[1], is_text=opcode in (Opcode.STRING, Opcode.PASSWORD))
        return row, options

    def _bind(self, row, path, is_text=False):
        row.storage = self._symbols.storage(row.source, path)
        layout = row.storage.layout
        if layout.members or is_text != bool(layout.element):
            raise row.source.error(f"{path} has the wrong type for a {row.source.keyword}")
        self._set.stored_questions.setdefault(row.storage.key, row)

    def _set_default(self, row, options, allowed):
        if "default" not in options:
            return
        row.default = self._symbols.number(row.source, options["default"])
        if row.default not in allowed:
            raise row.source.error(f"the default {row.default} is not one of the question's values")
        row.default_bytes = encode(row.source, row.default, row.storage.layout.size)
        row.storage.set_default(row.default_bytes)

    def _row_subtitle(self, statement):
        (name,), _ = statement.parse(1)
        return Row(statement, Opcode.SUBTITLE, self._symbols.string(statement, name))

    def _row_separator(self, statement):
        empty = self._symbols.string(statement, "EMPTY")
        prompt = self._symbols.string(statement, "SEPARATOR")
        return Row(statement, Opcode.TEXT, prompt, help=empty, value_text=empty)

    def _row_text(self, statement):
        (name,), options = statement.parse(1, keys=("value",))
        string = self._symbols.string
        return Row(
            statement,
            Opcode.TEXT,
            prompt=string(statement, name),
            help=string(statement, f"{name}_HELP", "EMPTY"),
            value_text=string(statement, options.get("value", f"{name}_VALUE")),
        )

    def _row_goto(self, statement):
        row, options = self._question(statement, Opcode.REF, stored=False, keys=("form",))
        row.target = options.get("form", statement.text.split()[0])
        return row

    def _row_item(self, statement):
        """A goto that leads nowhere: the condition around it gives it its effect."""
        row, _ = self._question(statement, Opcode.REF, stored=False)
        row.target = self._form
        return row

    def _row_action(self, statement):
        return self._question(statement, Opcode.ACTION, stored=False)[0]

    def _row_date(self, statement):
        return self._question(statement, Opcode.DATE, stored=False)[0]

    def _row_time(self, statement):
        return self._question(statement, Opcode.TIME, stored=False)[0]

    def _row_oneof(self, statement):
        row, options = self._question(statement, Opcode.ONE_OF, True, ("choices", "default"))
        if "choices" in options:
            if options["choices"] not in self.choices:
                raise statement.error(f"there are no choices {options['choices']}")
            row.children[:0] = self._block(self.choices[options["choices"]], "part")
        values = [option.value for option in options_of(row.children)]
        if not values:
            raise statement.error("a one-of needs an option")
        row.minimum, row.maximum = min(values), max(values)
        self._set_default(row, options, values)
        return row

    def _row_checkbox(self, statement):
        row, options = self._question(statement, Opcode.CHECKBOX, True, ("default",))
        if row.storage.layout.size != 1:
            raise statement.error("a check box is stored in one byte")
        self._set_default(row, {"default": "0", **options}, (0, 1))
        return row

    def _row_numeric(self, statement):
        keys = ("min", "max", "step", "display", "default")
        row, options = self._question(statement, Opcode.NUMERIC, True, keys)
        largest = (1 << 8 * row.storage.layout.size) - 1
        row.minimum, row.maximum, row.step = (
            self._symbols.number(statement, options.get(key, str(fallback)))
            for key, fallback in (("min", 0), ("max", largest), ("step", 1))
        )
        if options.setdefault("display", "decimal") not in _DISPLAYS:
            raise statement.error(f"display is one of {', '.join(_DISPLAYS)}")
        row.display = _DISPLAYS[options["display"]]
        self._set_default(row, options, range(row.minimum, row.maximum + 1))
        return row

    def _text_question(self, statement, opcode, keys=()):
        row, options = self._question(statement, opcode, True, ("min", *keys))
        row.minimum = self._symbols.number(statement, options.get("min", "0"))
        row.maximum = row.storage.layout.size // 2
        return row, options

    def _row_password(self, statement):
        return self._text_question(statement, Opcode.PASSWORD)[0]

    def _row_string(self, statement):
        row, options = self._text_question(statement, Opcode.STRING, ("default",))
        if "default" in options:
            row.default = self._symbols.string(statement, options["default"])
            text = self._symbols.english(row.default)
            if len(text) > row.maximum:
                raise statement.error("the default text is too long")
            row.default_bytes = text.encode("utf-16-le").ljust(row.storage.layout.size, b"\0")
            row.storage.set_default(row.default_bytes)
        return row

    def _row_operand(self, statement):
        """A nameless question that only lets conditions test a field."""
        (path,), _ = statement.parse(1)
        empty = self._symbols.string(statement, "EMPTY")
        row = Row(statement, Opcode.NUMERIC, empty, empty, self._question_id(statement, path))
        self._bind(row, path)
        row.maximum = (1 << 8 * row.storage.layout.size) - 1
        row.display = _DISPLAYS["decimal"]
        return row

    def _special_condition(self, statement, path, value):
        guid = self._symbols.storage(statement, path).variable.guid
        if all(special.guid != guid for special in self._set.specials):
            raise statement.error(f"no 'special' statement covers {path}")
        children = self._block(statement.children, "row")
        return Condition(statement, Opcode.SUPPRESS_IF, f"{path} == {value}", children)

    def _row_repeat(self, statement):
        (path,), _ = statement.parse(1)
        return self._special_condition(statement, path, REPEAT_VALUE)

    def _row_runs(self, statement):
        (path, value), _ = statement.parse(2)
        return self._special_condition(statement, path, value)

    def _part_option(self, statement):
        (name, value), _ = statement.parse(2)
        return Option(self._symbols.string(statement, name), self._symbols.number(statement, value))

    def _part_no_submit_if(self, statement):
        expression, _, message = statement.text.rpartition(" message=")
        if not expression:
            raise statement.error("'no_submit_if' ends in message=NAME")
        message = self._symbols.string(statement, message)
        return Condition(statement, Opcode.NO_SUBMIT_IF, expression, message=message)
