"""Compiles a condition, written in Python's syntax over fields and constants, to postfix opcodes."""

import ast
import struct

from .model import Opcode

_COMPARISONS = {
    ast.Eq: Opcode.EQUAL,
    ast.NotEq: Opcode.NOT_EQUAL,
    ast.Gt: Opcode.GREATER_THAN,
    ast.GtE: Opcode.GREATER_EQUAL,
    ast.Lt: Opcode.LESS_THAN,
    ast.LtE: Opcode.LESS_EQUAL,
}
_NOT = (Opcode.NOT, b"")


class ExpressionCompiler:
    def __init__(self, symbols, form_set, condition):
        self._symbols = symbols
        self._set = form_set
        self._source = condition.source
        self._text = condition.expression

    def compile(self):
        """Returns (opcode, payload) pairs."""
        try:
            return self._test(ast.parse(self._text, mode="eval").body)
        except SyntaxError:
            raise self._source.error(f"'{self._text}' is not an expression") from None

    def _test(self, node):
        match node:
            case ast.Constant(value=True):
                return [(Opcode.TRUE, b"")]
            case ast.UnaryOp(op=ast.Not()):
                return self._test(node.operand) + [_NOT]
            case ast.BoolOp(values=[first, *others]):
                operator = Opcode.AND if isinstance(node.op, ast.And) else Opcode.OR
                steps = self._test(first)
                for other in others:
                    steps += self._test(other) + [(operator, b"")]
                return steps
            case ast.Compare(ops=[operator], comparators=[right]):
                return self._comparison(node.left, type(operator), right)
        raise self._source.error(f"'{ast.unparse(node)}' is not a test")

    def _comparison(self, left, operator, right):
        negation = [_NOT] if operator in (ast.NotEq, ast.NotIn) else []
        if operator in (ast.In, ast.NotIn) and isinstance(right, ast.Tuple):
            values = [self._symbols.number(self._source, ast.unparse(item)) for item in right.elts]
            payload = struct.pack(f"<HH{len(values)}H", self._question(left), len(values), *values)
            return [(Opcode.EQ_ID_VAL_LIST, payload)] + negation
        if operator not in _COMPARISONS:
            raise self._source.error(f"'{self._text}' has an unknown comparison")
        value = self._constant(right)
        if operator in (ast.Eq, ast.NotEq) and value is not None and value <= 0xFFFF:
            return [(Opcode.EQ_ID_VAL, struct.pack("<HH", self._question(left), value))] + negation
        return [self._operand(left), self._operand(right), (_COMPARISONS[operator], b"")]

    def _constant(self, node):
        if isinstance(node, ast.Constant):
            return node.value
        return self._symbols.declarations.constants.get(ast.unparse(node))

    def _operand(self, node):
        if (value := self._constant(node)) is not None:
            return Opcode.UINT64, struct.pack("<Q", value)
        return Opcode.QUESTION_REF1, struct.pack("<H", self._question(node))

    def _question(self, node):
        path = ast.unparse(node)
        row = self._set.stored_questions.get(self._symbols.storage(self._source, path).key)
        if not row:
            raise self._source.error(f"no question or operand stores into {path}")
        return row.question_id
