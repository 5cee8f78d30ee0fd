#include "forms/ifr/opcodes.h"

#include <algorithm>
#include <cstring>

#include "forms/ifr/ifr_code.h"

namespace {

enum class RangeField { Minimum, Maximum, Step };

template <typename... Codes>
bool IsOneOf(const EFI_IFR_OP_HEADER* Opcode, Codes... Candidates) {
  return Opcode && ((Opcode->OpCode == Candidates) || ...);
}

UINT64 ReadNumericRange(const EFI_IFR_OP_HEADER* Opcode, RangeField Field) {
  const UINTN Width = GetQuestionStorageWidth(Opcode);
  const UINTN Offset = Width * static_cast<UINTN>(Field);
  const auto Range = IfrTail<EFI_IFR_NUMERIC>(Opcode);
  return Offset + Width <= Range.size() ? NumberFromBytes(Range.subspan(Offset, Width)) : 0;
}

}  // namespace

bool IsQuestionOpcode(const EFI_IFR_OP_HEADER* Opcode) {
  return IsOneOf(Opcode, IfrOp::OneOf, IfrOp::Checkbox, IfrOp::Numeric, IfrOp::Password, IfrOp::Action, IfrOp::Ref,
                 IfrOp::Date, IfrOp::Time, IfrOp::String, IfrOp::OrderedList);
}

bool IsConditionOpcode(const EFI_IFR_OP_HEADER* Opcode) {
  return IsOneOf(Opcode, IfrOp::SuppressIf, IfrOp::GrayOutIf, IfrOp::DisableIf);
}

bool IsCheckOpcode(const EFI_IFR_OP_HEADER* Opcode) {
  return IsOneOf(Opcode, IfrOp::InconsistentIf, IfrOp::NoSubmitIf);
}

bool IsFormOpcode(const EFI_IFR_OP_HEADER* Opcode) {
  return IsOneOf(Opcode, IfrOp::Form, IfrOp::FormMap);
}

bool IsExpressionOpcode(const EFI_IFR_OP_HEADER* Opcode) {
  const auto InRange = [Opcode](IfrOp First, IfrOp Last) {
    return Opcode && Opcode->OpCode >= First && Opcode->OpCode <= Last;
  };
  return InRange(IfrOp::EqIdVal, IfrOp::Not) || InRange(IfrOp::ToLower, IfrOp::Map) ||
         InRange(IfrOp::Match, IfrOp::Set) || InRange(IfrOp::Equal, IfrOp::Span) ||
         IsOneOf(Opcode, IfrOp::Version, IfrOp::Catenate, IfrOp::Security, IfrOp::Match2);
}

const EFI_IFR_QUESTION_HEADER* GetQuestionHeader(const EFI_IFR_OP_HEADER* Opcode) {
  return IsQuestionOpcode(Opcode) ? IfrAs<EFI_IFR_QUESTION_HEADER>(Opcode) : nullptr;
}

EFI_STRING_ID GetIfrPromptId(const EFI_IFR_OP_HEADER* Opcode) {
  return IsQuestionOpcode(Opcode) || IsOneOf(Opcode, IfrOp::ResetButton) ? IfrAs<EFI_IFR_STATEMENT>(Opcode)->Prompt : 0;
}

EFI_STRING_ID GetIfrHelpId(const EFI_IFR_OP_HEADER* Opcode) {
  const bool HasHelp = IsQuestionOpcode(Opcode) || IsOneOf(Opcode, IfrOp::ResetButton, IfrOp::Text);
  return HasHelp ? IfrAs<EFI_IFR_STATEMENT>(Opcode)->Help : 0;
}

EFI_STRING_ID GetIfrTitleId(const EFI_IFR_OP_HEADER* Opcode) {
  if (IsOneOf(Opcode, IfrOp::Form))
    return IfrAs<EFI_IFR_FORM>(Opcode)->Title;
  if (IsOneOf(Opcode, IfrOp::Subtitle))
    return IfrAs<EFI_IFR_STATEMENT>(Opcode)->Prompt;
  return IsOneOf(Opcode, IfrOp::FormSet) ? IfrAs<EFI_IFR_FORM_SET>(Opcode)->Title : 0;
}

UINT64 GetIfrMinimum(const EFI_IFR_OP_HEADER* Opcode) {
  if (IsOneOf(Opcode, IfrOp::Password))
    return IfrAs<EFI_IFR_PASSWORD>(Opcode)->MinSize;
  if (IsOneOf(Opcode, IfrOp::String))
    return IfrAs<EFI_IFR_STRING>(Opcode)->MinSize;
  return IsOneOf(Opcode, IfrOp::Numeric) ? ReadNumericRange(Opcode, RangeField::Minimum) : 0;
}

UINT64 GetIfrMaximum(const EFI_IFR_OP_HEADER* Opcode) {
  if (IsOneOf(Opcode, IfrOp::Password))
    return IfrAs<EFI_IFR_PASSWORD>(Opcode)->MaxSize;
  if (IsOneOf(Opcode, IfrOp::String))
    return IfrAs<EFI_IFR_STRING>(Opcode)->MaxSize;
  return IsOneOf(Opcode, IfrOp::Numeric) ? ReadNumericRange(Opcode, RangeField::Maximum) : 0;
}

UINT64 GetIfrStep(const EFI_IFR_OP_HEADER* Opcode) {
  return IsOneOf(Opcode, IfrOp::Numeric) ? ReadNumericRange(Opcode, RangeField::Step) : 0;
}

UINTN GetQuestionStorageWidth(const EFI_IFR_OP_HEADER* Opcode) {
  if (!Opcode)
    return 0;
  switch (Opcode->OpCode) {
    case IfrOp::OneOf:
    case IfrOp::Numeric: return UINTN{1} << (IfrAs<EFI_IFR_NUMERIC>(Opcode)->Flags & EFI_IFR_NUMERIC_SIZE);
    case IfrOp::Checkbox: return sizeof(BOOLEAN);
    case IfrOp::Password:
    case IfrOp::String: return GetIfrMaximum(Opcode) * sizeof(CHAR16);
    case IfrOp::Date: return sizeof(EFI_HII_DATE);
    case IfrOp::Time: return sizeof(EFI_HII_TIME);
    default: return 0;
  }
}

UINT8 GetDateTimeStorage(const EFI_IFR_OP_HEADER* Opcode) {
  return IsOneOf(Opcode, IfrOp::Date, IfrOp::Time) ? IfrAs<EFI_IFR_DATE_TIME>(Opcode)->Flags & EFI_QF_STORAGE : 0;
}

UINTN GetIfrTypeSize(IfrType Type) {
  switch (Type) {
    case IfrType::Uint8:
    case IfrType::Boolean: return sizeof(UINT8);
    case IfrType::Uint16:
    case IfrType::String: return sizeof(UINT16);
    case IfrType::Uint32: return sizeof(UINT32);
    case IfrType::Uint64: return sizeof(UINT64);
    case IfrType::Time: return sizeof(EFI_HII_TIME);
    case IfrType::Date: return sizeof(EFI_HII_DATE);
    case IfrType::Ref: return sizeof(EFI_HII_REF);
    default: return 0;
  }
}

UINT64 NumberFromBytes(ByteSpan Bytes) {
  UINT64 Number = 0;
  if (!Bytes.empty())
    std::memcpy(&Number, Bytes.data(), std::min(Bytes.size(), sizeof(Number)));
  return Number;
}

UINTN GetOptionWidth(const EFI_IFR_OP_HEADER* Option) {
  const IfrType Type = IfrAs<EFI_IFR_ONE_OF_OPTION>(Option)->Type;
  return Type <= IfrType::Uint64 ? GetIfrTypeSize(Type) : 1;
}

UINT64 GetOptionValue(const EFI_IFR_OP_HEADER* Option) {
  const auto Value = IfrTail<EFI_IFR_ONE_OF_OPTION>(Option);
  return NumberFromBytes(Value.first(std::min(Value.size(), GetOptionWidth(Option))));
}
