#include "forms/expression/expression_value.h"

#include "forms/ifr/ifr_code.h"
#include "forms/ifr/opcodes.h"

IFR_EXPRESSION_VALUE OperandStack::Pop() {
  if (mValues.empty()) {
    mRanDry = true;
    return {};
  }
  IFR_EXPRESSION_VALUE Top = std::move(mValues.back());
  mValues.pop_back();
  return Top;
}

std::optional<int> CompareExpressionValues(const IFR_EXPRESSION_VALUE& Left, const IFR_EXPRESSION_VALUE& Right) {
  if (Left.IsScalar() && Right.IsScalar())
    return (Left.Number > Right.Number) - (Left.Number < Right.Number);
  if (Left.Text && Right.Text)
    return Left.Text->compare(*Right.Text);
  return std::nullopt;
}

std::optional<IFR_EXPRESSION_VALUE> ApplyComparison(IfrOp OpCode, OperandStack& Stack) {
  const IFR_EXPRESSION_VALUE Right = Stack.Pop();
  const std::optional<int> Order = CompareExpressionValues(Stack.Pop(), Right);
  if (!Order || Right.Type == IfrType::Time || Right.Type == IfrType::Date)
    return std::nullopt;
  switch (OpCode) {
    case IfrOp::Equal: return IFR_EXPRESSION_VALUE::Boolean(*Order == 0);
    case IfrOp::NotEqual: return IFR_EXPRESSION_VALUE::Boolean(*Order != 0);
    case IfrOp::GreaterThan: return IFR_EXPRESSION_VALUE::Boolean(*Order > 0);
    case IfrOp::GreaterEqual: return IFR_EXPRESSION_VALUE::Boolean(*Order >= 0);
    case IfrOp::LessThan: return IFR_EXPRESSION_VALUE::Boolean(*Order < 0);
    default: return IFR_EXPRESSION_VALUE::Boolean(*Order <= 0);
  }
}

std::optional<IFR_EXPRESSION_VALUE> ApplyArithmetic(IfrOp OpCode, OperandStack& Stack) {
  constexpr UINT64 kShiftMask = 63;
  const IFR_EXPRESSION_VALUE RightValue = Stack.Pop();
  const IFR_EXPRESSION_VALUE LeftValue = Stack.Pop();
  if (!LeftValue.IsScalar() || !RightValue.IsScalar())
    return std::nullopt;
  const UINT64 Left = LeftValue.Number;
  const UINT64 Right = RightValue.Number;
  const auto Unsigned = IFR_EXPRESSION_VALUE::Unsigned;
  switch (OpCode) {
    case IfrOp::BitwiseAnd: return Unsigned(Left & Right);
    case IfrOp::BitwiseOr: return Unsigned(Left | Right);
    case IfrOp::ShiftLeft: return Unsigned(Left << (Right & kShiftMask));
    case IfrOp::ShiftRight: return Unsigned(Left >> (Right & kShiftMask));
    case IfrOp::Add: return Unsigned(Left + Right);
    case IfrOp::Subtract: return Unsigned(Left - Right);
    case IfrOp::Multiply: return Unsigned(Left * Right);
    case IfrOp::Divide: return Right != 0 ? Unsigned(Left / Right) : IFR_EXPRESSION_VALUE{};
    default: return Right != 0 ? Unsigned(Left % Right) : IFR_EXPRESSION_VALUE{};
  }
}

IFR_EXPRESSION_VALUE ReadIntegerLiteral(const EFI_IFR_OP_HEADER* Opcode) {
  if (!IsIntegerLiteral(Opcode->OpCode))
    return {};
  const auto Type = static_cast<IfrType>(static_cast<UINT8>(Opcode->OpCode) - static_cast<UINT8>(IfrOp::Uint8));
  const ByteSpan Bytes = IfrTail<EFI_IFR_OP_HEADER>(Opcode);
  if (Bytes.size() < GetIfrTypeSize(Type))
    return {};
  return {Type, NumberFromBytes(Bytes.first(GetIfrTypeSize(Type)))};
}
