#include "forms/expression/question_expression.h"

#include <algorithm>

#include "engine/variables/variable_cache.h"
#include "forms/expression/evaluator.h"
#include "forms/ifr/opcodes.h"
#include "forms/parser/var_stores.h"
#include "forms/storage/question_value.h"

namespace {

using VALUE = IFR_EXPRESSION_VALUE;

// The scope holds pairs of literals: a key, and the value for it.
VALUE ApplyMap(const EFI_IFR_OP_HEADER* Map, const VALUE& Subject) {
  if (!Map->HasScope())
    return {};
  for (const EFI_IFR_OP_HEADER* Key = NextOpcode(Map); Key->OpCode != IfrOp::End;) {
    const EFI_IFR_OP_HEADER* Mapped = SkipOpcode(Key);
    if (Mapped->OpCode == IfrOp::End)
      break;
    if (CompareExpressionValues(ReadIntegerLiteral(Key), Subject) == 0)
      return ReadIntegerLiteral(Mapped);
    Key = SkipOpcode(Mapped);
  }
  return {};
}

std::optional<VALUE> AccessStore(const SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* Opcode,
                                 OperandStack& Stack) {
  const auto* Access = IfrAs<EFI_IFR_GET>(Opcode);
  const std::optional<UINT32> Variable = FindVariableByVarStoreId(Control.HiiHandle, Access->VarStoreId);
  const UINTN Width = std::min(GetIfrTypeSize(Access->Type), sizeof(UINT64));
  VALUE Stored{Access->Type};
  if (!Variable || Width == 0)
    return std::nullopt;
  const bool IsKnown = !EFI_ERROR(GetCachedValue(*Variable, Access->VarOffset, Width, &Stored.Number));
  if (Opcode->OpCode == IfrOp::Get)
    return IsKnown ? std::optional(Stored) : std::nullopt;

  // These run whenever the question is drawn, which must not count as a change.
  const VALUE Value = Stack.Pop();
  if (Value.IsUndefined())
    return std::nullopt;
  if (IsKnown && Value.Number == Stored.Number)
    return Value;
  return EFI_ERROR(SetCachedValue(*Variable, Access->VarOffset, Width, &Value.Number)) ? std::nullopt
                                                                                       : std::optional(Value);
}

VALUE Choose(OperandStack& Stack) {
  const VALUE IfTrue = Stack.Pop();
  const VALUE IfFalse = Stack.Pop();
  return Stack.Pop().Number != 0 ? IfTrue : IfFalse;
}

// What the opcode pushes, if anything.
std::optional<VALUE> Execute(const SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* Opcode,
                             OperandStack& Stack) {
  const IfrOp OpCode = Opcode->OpCode;
  if (IsIntegerLiteral(OpCode))
    return ReadIntegerLiteral(Opcode);
  if (IsComparisonOperator(OpCode))
    return ApplyComparison(OpCode, Stack);
  if (IsArithmeticOperator(OpCode))
    return ApplyArithmetic(OpCode, Stack).value_or(VALUE{IfrType::Uint8, 0});
  switch (OpCode) {
    case IfrOp::Map: return ApplyMap(Opcode, Stack.Pop());
    case IfrOp::Get:
    case IfrOp::Set: return AccessStore(Control, Opcode, Stack);
    case IfrOp::Conditional: return Choose(Stack);
    case IfrOp::This: return GetQuestionValueById(Control.QuestionId, Control.PageIndex);
    default: return std::nullopt;
  }
}

void StoreReadExpressionResult(const SETUP_CONTROL_RECORD& Control, const VALUE& Value) {
  if (Value.IsScalar() && GetQuestionNumber(Control) != Value.Number)
    SetQuestionNumber(Control, Value.Number);
}

}  // namespace

IFR_EXPRESSION_VALUE EvaluateQuestionExpression(const SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* First) {
  OperandStack Stack;
  const EFI_IFR_OP_HEADER* End = SkipOpcode(First);
  for (const EFI_IFR_OP_HEADER* Opcode = First; Opcode != End;) {
    if (Opcode->OpCode == IfrOp::Undefined)
      return {};
    if (std::optional<VALUE> Value = Execute(Control, Opcode, Stack))
      Stack.Push(std::move(*Value));
    Opcode = Opcode->OpCode == IfrOp::Map ? SkipOpcode(Opcode) : NextOpcode(Opcode);
  }
  return Stack.Pop();
}

void RunValueExpressions(const SETUP_CONTROL_RECORD& Control) {
  for (const EFI_IFR_OP_HEADER* Opcode : IfrScope(Control.Opcode)) {
    if (Opcode->OpCode == IfrOp::Read)
      StoreReadExpressionResult(Control, EvaluateQuestionExpression(Control, NextOpcode(Opcode)));
    else if (Opcode->OpCode == IfrOp::Write ||
             (Opcode->OpCode == IfrOp::Value && Control.Code.Parent(Opcode)->OpCode == IfrOp::Default))
      EvaluateQuestionExpression(Control, NextOpcode(Opcode));
  }
}
