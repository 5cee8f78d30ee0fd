// The values on which IFR expressions work, and the operators that both evaluators share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/uefi/ifr.h"
#include "platform/uefi/status.h"

struct IFR_EXPRESSION_VALUE {
  static IFR_EXPRESSION_VALUE Unsigned(UINT64 Number) { return {IfrType::Uint64, Number}; }
  static IFR_EXPRESSION_VALUE Boolean(bool Truth) { return {IfrType::Boolean, Truth}; }
  static IFR_EXPRESSION_VALUE String(std::optional<std::u16string> Text) {
    return {IfrType::String, 0, std::move(Text)};
  }

  bool IsInteger() const { return Type <= IfrType::Uint64; }
  // An integer, a boolean, a time or a date.
  bool IsScalar() const { return Type <= IfrType::Date; }
  bool IsBoolean() const { return Type == IfrType::Boolean; }
  bool IsString() const { return Type == IfrType::String; }
  bool IsUndefined() const { return Type > IfrType::String; }

  IfrType Type = IfrType::Undefined;
  UINT64 Number = 0;
  // A string carries its text, so that temporaries never enter the HII database. Absent when it cannot be read.
  std::optional<std::u16string> Text;
};

// Popping from an empty stack gives the undefined value and spoils the stack, so that an operator can pop all its
// operands and the evaluator asks once.
class OperandStack {
 public:
  void Push(IFR_EXPRESSION_VALUE Value) { mValues.push_back(std::move(Value)); }
  IFR_EXPRESSION_VALUE Pop();

  bool IsEmpty() const { return mValues.empty(); }
  bool RanDry() const { return mRanDry; }

 private:
  std::vector<IFR_EXPRESSION_VALUE> mValues;
  bool mRanDry = false;
};

// Negative, zero or positive; nothing when the two cannot be compared.
std::optional<int> CompareExpressionValues(const IFR_EXPRESSION_VALUE& Left, const IFR_EXPRESSION_VALUE& Right);

constexpr bool IsComparisonOperator(IfrOp OpCode) {
  return OpCode >= IfrOp::Equal && OpCode <= IfrOp::LessEqual;
}

// The bitwise, shift and arithmetic operators of two operands.
constexpr bool IsArithmeticOperator(IfrOp OpCode) {
  return OpCode >= IfrOp::BitwiseAnd && OpCode <= IfrOp::Modulo && OpCode != IfrOp::BitwiseNot;
}

constexpr bool IsIntegerLiteral(IfrOp OpCode) {
  return OpCode >= IfrOp::Uint8 && OpCode <= IfrOp::Uint64;
}

// Each pops its two operands, and gives nothing when their types do not suit. A zero divisor gives the undefined value.
std::optional<IFR_EXPRESSION_VALUE> ApplyComparison(IfrOp OpCode, OperandStack& Stack);
std::optional<IFR_EXPRESSION_VALUE> ApplyArithmetic(IfrOp OpCode, OperandStack& Stack);

// Undefined for any opcode but an integer literal.
IFR_EXPRESSION_VALUE ReadIntegerLiteral(const EFI_IFR_OP_HEADER* Opcode);
