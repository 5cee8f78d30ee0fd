#include "forms/text/pages/controls/numeric_control.h"

#include <algorithm>

#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "engine/variables/variable_cache.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/question_value.h"

namespace {

NUMBER_BASE DisplayBase(const EFI_IFR_OP_HEADER* Opcode) {
  const auto* Numeric = IfrAs<EFI_IFR_NUMERIC>(Opcode);
  switch (Numeric != nullptr ? Numeric->Flags & EFI_IFR_DISPLAY : EFI_IFR_DISPLAY_UINT_HEX) {
    case EFI_IFR_DISPLAY_INT_DEC: return NUMBER_BASE::SignedDecimal;
    case EFI_IFR_DISPLAY_UINT_DEC: return NUMBER_BASE::Decimal;
    default: return NUMBER_BASE::Hexadecimal;
  }
}

// The formatted print knows only signed decimals.
std::u16string FormatUnsigned(UINT64 Value) {
  return Value < 10 ? FormatText(u"%ld", Value) : FormatText(u"%ld%ld", Value / 10, Value % 10);
}

}  // namespace

NumericControl::NumericControl(const SETUP_CONTROL_RECORD& Record)
    : EditBoxControl(Record),
      mBase(DisplayBase(Record.Opcode)),
      mWidth(std::clamp<UINTN>(GetQuestionWidth(Record), 1, sizeof(UINT64))),
      mMinimum(Extend(GetIfrMinimum(Record.Opcode))),
      mMaximum(Extend(GetIfrMaximum(Record.Opcode))) {
  FormatNumericValue(CurrentValue());
}

UINT64 NumericControl::Extend(UINT64 Stored) const {
  const UINTN Spare = 8 * (sizeof(Stored) - mWidth);
  return IsSigned() ? static_cast<UINT64>(static_cast<INT64>(Stored << Spare) >> Spare) : Stored;
}

UINT64 NumericControl::CurrentValue() const {
  if (const UINT64 Cached = Extend(GetQuestionNumber(mRecord).value_or(0)); IsNumericInRange(Cached))
    return Cached;
  UINT64 Default = 0;
  GetCachedValue(mRecord.VariableIndex, mRecord.VariableOffset, mWidth, &Default, true);
  Default = Extend(Default);
  if (IsNumericInRange(Default))
    return Default;
  return Rank(Default) < Rank(mMinimum) ? mMinimum : mMaximum;
}

void NumericControl::FormatNumericValue(UINT64 Value) {
  if (mBase == NUMBER_BASE::Decimal)
    mText = FormatUnsigned(Value);
  else
    mText = FormatText(IsSigned() ? u"%ld" : u"%lx", Value);
}

std::optional<UINT64> NumericControl::TypedValue() const {
  const bool Negative = mText.starts_with(u'-');
  const std::u16string_view Digits = std::u16string_view(mText).substr(Negative ? 1 : 0);
  if (Digits.empty())
    return mMinimum;

  const UINT64 Radix = mBase == NUMBER_BASE::Hexadecimal ? 16 : 10;
  UINT64 Magnitude = 0;
  for (const CHAR16 Character : Digits) {
    const int Digit = HexDigitValue(Character);
    if (Digit < 0 || __builtin_mul_overflow(Magnitude, Radix, &Magnitude) ||
        __builtin_add_overflow(Magnitude, Digit, &Magnitude))
      return std::nullopt;
  }
  const UINT64 Value = Negative ? 0 - Magnitude : Magnitude;
  if (IsSigned() && Value != 0 && (static_cast<INT64>(Value) < 0) != Negative)
    return std::nullopt;
  return Value;
}

void NumericControl::Paint() {
  if (!mEditing)
    FormatNumericValue(CurrentValue());
  EditBoxControl::Paint();
}

bool NumericControl::Accepts(CHAR16 Character) const {
  if (Character == u'-' || Character == u'+')
    return IsSigned();
  return mBase == NUMBER_BASE::Hexadecimal ? HexDigitValue(Character) >= 0 : IsDecimalDigit(Character);
}

EFI_STATUS NumericControl::Activate() {
  const std::optional<UINT64> Value = TypedValue();
  if (Value && IsNumericInRange(*Value))
    ReportNumber(*Value);
  else
    ShowRangeError();
  mEditing = false;
  FormatNumericValue(CurrentValue());
  return EFI_SUCCESS;
}

EFI_STATUS NumericControl::StepNumericValue(bool Up) {
  const UINT64 Step = GetIfrStep(mRecord.Opcode);
  if (Step == 0)
    return EFI_UNSUPPORTED;
  const UINT64 Value = CurrentValue();
  if (IsNumericInRange(Value) && (Up ? mMaximum - Value : Value - mMinimum) >= Step)
    ReportNumber(Up ? Value + Step : Value - Step);
  FormatNumericValue(CurrentValue());
  return EFI_SUCCESS;
}

EFI_STATUS NumericControl::HandleInput(const ACTION& Action) {
  switch (const KeyAction Code = CodeOf(Action)) {
    case KeyAction::Plus:
    case KeyAction::Minus:
      return mEditing ? EditBoxControl::HandleInput(Action) : StepNumericValue(Code == KeyAction::Plus);
    case KeyAction::Enter:
    case KeyAction::Escape:
    case KeyAction::Backspace:
    case KeyAction::Letter:
    case KeyAction::LetterK:
    case KeyAction::LetterM:
    case KeyAction::Digit: return EditBoxControl::HandleInput(Action);
    default:
      // Whatever leads away from the field stores it first.
      if (mEditing && !Action.IsEmptyKey())
        Activate();
      return EFI_UNSUPPORTED;
  }
}
