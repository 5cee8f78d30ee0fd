"""A form set as the parser hands it to the writers."""

import enum
import uuid
from dataclasses import dataclass, field

from .headers import Layout
from .outline import Statement


class Opcode(enum.IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    ONE_OF_OPTION = 0x09
    SUPPRESS_IF = 0x0A
    ACTION = 0x0C
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    EQ_ID_VAL = 0x12
    EQ_ID_VAL_LIST = 0x14
    AND = 0x15
    OR = 0x16
    NOT = 0x17
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    VARSTORE = 0x24
    VARSTORE_EFI = 0x26
    END = 0x29
    EQUAL = 0x2F
    NOT_EQUAL = 0x30
    GREATER_THAN = 0x31
    GREATER_EQUAL = 0x32
    LESS_THAN = 0x33
    LESS_EQUAL = 0x34
    QUESTION_REF1 = 0x40
    UINT64 = 0x45
    TRUE = 0x46
    DEFAULT = 0x5B
    DEFAULTSTORE = 0x5C
    GUID = 0x5F


class QuestionFlag(enum.IntFlag):
    READONLY = 0x01
    CALLBACK = 0x04
    RESET = 0x10


class Route(enum.Enum):
    """How the engine reaches a variable."""

    DIRECT = "direct"  # the variable services
    DRIVER = "driver"  # the board's configuration-access driver
    MEMORY = "memory"  # the cache alone


@dataclass(eq=False)
class Variable:
    index: int
    store_id: int
    guid: uuid.UUID
    name: str
    attributes: int
    layout: Layout
    route: Route
    read_only: bool = False
    created_by_board: bool = False
    defaults: bytearray | None = None


@dataclass
class Storage:
    """A field of a variable."""

    variable: Variable
    offset: int
    layout: Layout

    @property
    def key(self):
        return self.variable.index, self.offset

    def set_default(self, data):
        variable = self.variable
        if variable.defaults is None:
            variable.defaults = bytearray(variable.layout.size)
        variable.defaults[self.offset : self.offset + len(data)] = data


@dataclass
class Special:
    """Makes the rows that test a variable with this GUID do something beyond showing a value."""

    guid: uuid.UUID
    flags: int
    action: int
    paths: str


@dataclass
class Option:
    text: int
    value: int


@dataclass
class Condition:
    source: Statement
    opcode: Opcode
    expression: str
    children: list = field(default_factory=list)
    message: int = 0


@dataclass
class Row:
    """A statement or a question. Texts are string ids; a statement has question id 0."""

    source: Statement
    opcode: Opcode
    prompt: int
    help: int = 0
    question_id: int = 0
    flags: QuestionFlag = QuestionFlag(0)
    storage: Storage | None = None
    value_text: int = 0
    target: str = ""
    minimum: int = 0
    maximum: int = 0
    step: int = 0
    display: int = 0
    default: int | None = None
    default_bytes: bytes = b""
    children: list = field(default_factory=list)


@dataclass
class Form:
    id: int
    title: int
    children: list


@dataclass
class FormSet:
    guid: uuid.UUID | None = None
    title: int = 0
    help: int = 0
    form_class: int = 0
    defaults_name: int = 0
    variables: list[Variable] = field(default_factory=list)
    specials: list[Special] = field(default_factory=list)
    forms: dict[str, Form] = field(default_factory=dict)
    question_ids: dict[str, int] = field(default_factory=dict)
    stored_questions: dict[tuple, Row] = field(default_factory=dict)
