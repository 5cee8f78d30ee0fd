#include "forms/expression/string_operators.h"

#include "engine/support/config_strings.h"
#include "engine/support/numbers.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "engine/support/unicode_collation.h"

namespace {

using VALUE = IFR_EXPRESSION_VALUE;

// Doubling a string again and again must not exhaust the pool.
constexpr UINTN kMaxCatenatedLength = 4096;
constexpr UINTN kMaxHexDigits = 16;
constexpr UINTN kNotFound = std::u16string::npos;

enum class NumberFormat : UINT8 { Unsigned, Signed, LowerHex, UpperHex };
enum class FindFormat : UINT8 { CaseSensitive, CaseInsensitive };
enum class SpanMode : UINT8 { FirstMatching, FirstNonMatching };

// Pops typed operands and remembers the first that did not suit.
class Operands {
 public:
  explicit Operands(OperandStack& Stack) : mStack(Stack) {}

  std::u16string PopText() {
    VALUE Value = mStack.Pop();
    KeepFirstFailure(mStatus, !Value.IsString() ? EFI_UNSUPPORTED : !Value.Text ? EFI_NOT_FOUND : EFI_SUCCESS);
    return std::move(Value.Text).value_or(u"");
  }

  UINT64 PopInteger() {
    const VALUE Value = mStack.Pop();
    KeepFirstFailure(mStatus, Value.IsInteger() ? EFI_SUCCESS : EFI_UNSUPPORTED);
    return Value.Number;
  }

  // Pushes the result unless an operand did not suit.
  EFI_STATUS Finish(VALUE Result) {
    if (!EFI_ERROR(mStatus))
      mStack.Push(std::move(Result));
    return mStatus;
  }

 private:
  OperandStack& mStack;
  EFI_STATUS mStatus = EFI_SUCCESS;
};

std::u16string UpperCased(std::u16string Text) {
  for (CHAR16& Character : Text)
    Character = ToUpperAscii(Character);
  return Text;
}

EFI_STATUS ExprToString(OperandStack& Stack, NumberFormat Format) {
  VALUE Value = Stack.Pop();
  if (Value.IsBoolean()) {
    Value = VALUE::String(Value.Number != 0 ? u"True" : u"False");
  } else if (Value.IsInteger() && Format <= NumberFormat::UpperHex) {
    const CHAR16* Pattern = Format == NumberFormat::UpperHex   ? u"%lX"
                            : Format == NumberFormat::LowerHex ? u"%lx"
                                                               : u"%ld";
    Value = VALUE::String(FormatText(Pattern, Value.Number));
  } else if (!Value.IsString()) {
    return EFI_UNSUPPORTED;
  }
  Stack.Push(std::move(Value));
  return EFI_SUCCESS;
}

EFI_STATUS ExprToUint(OperandStack& Stack) {
  const VALUE Value = Stack.Pop();
  if (Value.IsUndefined())
    return EFI_UNSUPPORTED;
  UINT64 Number = Value.Number;
  if (Value.IsString()) {
    if (!Value.Text)
      return EFI_NOT_FOUND;
    const std::u16string Text = UpperCased(*Value.Text);
    const UINTN Prefix = Text.find(u"0X");
    if (Prefix != kNotFound && LeadingHexDigits(Text.c_str() + Prefix + 2).size() > kMaxHexDigits)
      return EFI_BUFFER_TOO_SMALL;
    Number = Prefix != kNotFound ? ParseNumber(Text.c_str() + Prefix + 2, NUMBER_BASE::Hexadecimal)
                                 : ParseNumber(Text.c_str(), NUMBER_BASE::Decimal);
  }
  Stack.Push(VALUE::Unsigned(Number));
  return EFI_SUCCESS;
}

EFI_STATUS ExprToBoolean(OperandStack& Stack) {
  const VALUE Value = Stack.Pop();
  if (Value.IsString() && !Value.Text)
    return EFI_INVALID_PARAMETER;
  if (Value.IsScalar())
    Stack.Push(VALUE::Boolean(Value.Number != 0));
  else if (Value.Text == u"true" || Value.Text == u"false")
    Stack.Push(VALUE::Boolean(Value.Text == u"true"));
  else
    Stack.Push({});
  return EFI_SUCCESS;
}

EFI_STATUS ExprLength(OperandStack& Stack) {
  const VALUE Value = Stack.Pop();
  if (!Value.Text)
    return EFI_INVALID_PARAMETER;
  Stack.Push(VALUE::Unsigned(Value.Text->size()));
  return EFI_SUCCESS;
}

EFI_STATUS ExprChangeCase(Operands Arguments, IfrOp OpCode) {
  EFI_UNICODE_COLLATION_PROTOCOL* Collation = nullptr;
  if (const EFI_STATUS Status = LocateUnicodeCollation(&Collation); EFI_ERROR(Status))
    return Status;
  std::u16string Text = Arguments.PopText();
  (OpCode == IfrOp::ToLower ? Collation->StrLwr : Collation->StrUpr)(Collation, Text.data());
  return Arguments.Finish(VALUE::String(std::move(Text)));
}

EFI_STATUS ExprMatch(Operands Arguments) {
  EFI_UNICODE_COLLATION_PROTOCOL* Collation = nullptr;
  if (const EFI_STATUS Status = LocateUnicodeCollation(&Collation); EFI_ERROR(Status))
    return Status;
  const std::u16string Text = Arguments.PopText();
  const std::u16string Pattern = Arguments.PopText();
  return Arguments.Finish(VALUE::Boolean(Collation->MetaiMatch(Collation, Text.c_str(), Pattern.c_str())));
}

EFI_STATUS ExprCatenate(Operands Arguments) {
  const std::u16string Right = Arguments.PopText();
  const std::u16string Left = Arguments.PopText();
  if (Left.size() + Right.size() > kMaxCatenatedLength)
    return EFI_OUT_OF_RESOURCES;
  return Arguments.Finish(VALUE::String(Left + Right));
}

EFI_STATUS ExprFind(Operands Arguments, FindFormat Format) {
  if (Format > FindFormat::CaseInsensitive)
    return EFI_UNSUPPORTED;
  const UINT64 Start = Arguments.PopInteger();
  std::u16string Wanted = Arguments.PopText();
  std::u16string Text = Arguments.PopText();
  if (Format == FindFormat::CaseInsensitive) {
    Wanted = UpperCased(Wanted);
    Text = UpperCased(Text);
  }
  static_assert(kNotFound == ~UINT64{0});
  return Arguments.Finish(VALUE::Unsigned(Start < Text.size() ? Text.find(Wanted, Start) : kNotFound));
}

EFI_STATUS ExprMid(Operands Arguments) {
  const UINT64 Length = Arguments.PopInteger();
  const UINT64 Index = Arguments.PopInteger();
  const std::u16string Text = Arguments.PopText();
  return Arguments.Finish(VALUE::String(Index < Text.size() ? Text.substr(Index, Length) : u""));
}

EFI_STATUS ExprToken(Operands Arguments) {
  UINT64 Index = Arguments.PopInteger();
  const std::u16string Delimiter = Arguments.PopText();
  const std::u16string Text = Arguments.PopText();
  std::u16string_view Rest = Delimiter.empty() ? std::u16string_view() : Text;
  for (; Index > 0 && !Rest.empty(); --Index) {
    const UINTN Position = Rest.find(Delimiter);
    Rest.remove_prefix(Position == kNotFound ? Rest.size() : Position + Delimiter.size());
  }
  return Arguments.Finish(VALUE::String(std::u16string(Rest.substr(0, Rest.find(Delimiter)))));
}

// `Ranges` holds pairs of a lowest and a highest character.
bool IsInRanges(CHAR16 Character, std::u16string_view Ranges) {
  for (UINTN Pair = 0; Pair + 1 < Ranges.size(); Pair += 2) {
    if (Character >= Ranges[Pair] && Character <= Ranges[Pair + 1])
      return true;
  }
  return false;
}

EFI_STATUS ExprSpan(Operands Arguments, SpanMode Mode) {
  UINT64 Index = Arguments.PopInteger();
  const std::u16string Ranges = Arguments.PopText();
  const std::u16string Text = Arguments.PopText();
  if (Index >= Text.size())
    return EFI_UNSUPPORTED;
  while (Index < Text.size() &&
         Mode != (IsInRanges(Text[Index], Ranges) ? SpanMode::FirstMatching : SpanMode::FirstNonMatching))
    ++Index;
  return Arguments.Finish(VALUE::Unsigned(Index));
}

}  // namespace

std::optional<EFI_STATUS> ApplyStringOperator(const EFI_IFR_OP_HEADER* Opcode, OperandStack& Stack) {
  const auto Format = [Opcode] { return IfrAs<EFI_IFR_BYTE_OPERAND>(Opcode)->Operand; };
  const Operands Arguments(Stack);
  switch (Opcode->OpCode) {
    case IfrOp::ToString: return ExprToString(Stack, NumberFormat{Format()});
    case IfrOp::ToUint: return ExprToUint(Stack);
    case IfrOp::ToBoolean: return ExprToBoolean(Stack);
    case IfrOp::Length: return ExprLength(Stack);
    case IfrOp::ToLower:
    case IfrOp::ToUpper: return ExprChangeCase(Arguments, Opcode->OpCode);
    case IfrOp::Match: return ExprMatch(Arguments);
    case IfrOp::Catenate: return ExprCatenate(Arguments);
    case IfrOp::Find: return ExprFind(Arguments, FindFormat{Format()});
    case IfrOp::Mid: return ExprMid(Arguments);
    case IfrOp::Token: return ExprToken(Arguments);
    case IfrOp::Span: return ExprSpan(Arguments, SpanMode{Format()});
    default: return std::nullopt;
  }
}
