#include "forms/text/pages/controls/date_time_controls.h"

#include "engine/support/calendar.h"
#include "engine/support/numbers.h"
#include "engine/support/print.h"
#include "engine/text_screen/console_text.h"
#include "engine/text_screen/text_output.h"
#include "forms/browser/callbacks.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/question_value.h"
#include "string_ids.h"

namespace {

enum DateField : UINTN { kMonthField, kDayField, kYearField };
constexpr UINT8 EFI_TIME::*kTimeFields[] = {&EFI_TIME::Hour, &EFI_TIME::Minute, &EFI_TIME::Second};
constexpr EFI_STRING_ID kWeekdays[] = {STR_TEXT_SUNDAY,   STR_TEXT_MONDAY, STR_TEXT_TUESDAY, STR_TEXT_WEDNESDAY,
                                       STR_TEXT_THURSDAY, STR_TEXT_FRIDAY, STR_TEXT_SATURDAY};
constexpr UINT8 kShortestMonth = 28;

UINTN StepWrapping(UINTN Value, bool Up, UINTN Lowest, UINTN Highest) {
  if (Up)
    return Value >= Highest ? Lowest : Value + 1;
  return Value <= Lowest ? Highest : Value - 1;
}

std::u16string FormatField(UINTN Value, UINTN Digits) {
  const std::u16string Padded = FormatText(u"%04d", Value);
  return Padded.substr(Padded.size() - Digits);
}

}  // namespace

EFI_TIME DateTimeControl::Read() const {
  EFI_TIME Time = {};
  ReadDateTimeQuestion(mRecord, Time);
  return Time;
}

bool DateTimeControl::Write(const EFI_TIME& Time) const {
  return !EFI_ERROR(WriteDateTimeQuestion(mRecord, Time));
}

void DateTimeControl::Paint() {
  const std::u16string Outline = ValueText();
  const UINTN Column = mRect.Column + ValueOffset();
  const UINT8 Plain = Colours(mForeground, mBackground);
  PaintPrompt(PromptColours());
  WriteTextAt(Column, mRect.Row, Outline, Plain);

  const EFI_TIME Time = Read();
  for (UINTN Index = 0; Index < kFieldCount; ++Index) {
    const FIELD Field = GetField(Time, Index);
    const bool Selected = Index == mSelected;
    WriteTextAt(Column + MeasureText(Outline) - Field.FromEnd, mRect.Row,
                Selected && mEditing ? mTypedDigits : FormatField(Field.Value, Field.Digits),
                Selected ? ValueColours() : Plain);
  }
}

void DateTimeControl::BeginTyping() {
  const FIELD Field = GetField(Read(), mSelected);
  mTypedDigits = FormatField(Field.Value, Field.Digits);
  mEditing = true;
}

void DateTimeControl::StoreTypedField() {
  if (!std::exchange(mEditing, false))
    return;
  EFI_TIME Time = Read();
  SetSelectedField(Time, ParseNumber(mTypedDigits.c_str(), NUMBER_BASE::Decimal));
  SaveCallbackOldValue(&mRecord);
  Write(Time);
  if (mRecord.IsInteractive() && GetDateTimeStorage(mRecord.Opcode) == EFI_QF_STORAGE_NORMAL)
    RunQuestionCallback(mRecord, EngineAction::Changing);
}

EFI_STATUS DateTimeControl::HandleInput(const ACTION& Action) {
  const KeyAction Code = CodeOf(Action);
  if (Code == KeyAction::Escape)
    return std::exchange(mEditing, false) ? EFI_SUCCESS : EFI_UNSUPPORTED;
  if (Code == KeyAction::Digit) {
    if (!mEditing)
      BeginTyping();
    mTypedDigits = mTypedDigits.substr(1) + Action.Key.Key.UnicodeChar;
    return Draw();
  }

  StoreTypedField();
  switch (Code) {
    case KeyAction::Enter:
    case KeyAction::Tab:
    case KeyAction::ShiftTab:
      mSelected = StepWrapping(mSelected, Code != KeyAction::ShiftTab, 0, kFieldCount - 1);
      return EFI_SUCCESS;
    case KeyAction::Plus:
    case KeyAction::Minus:
      Step(Read(), Code == KeyAction::Plus);
      BeginTyping();
      return EFI_SUCCESS;
    default: return EFI_UNSUPPORTED;
  }
}

std::u16string DateControl::ValueText() const {
  return FormatText(u"[%s XX/XX/XXXX]", GetConsoleText(kWeekdays[GetDayOfWeek(Read())]));
}

DateTimeControl::FIELD DateControl::GetField(const EFI_TIME& Time, UINTN Index) const {
  const FIELD Fields[] = {{Time.Month, 2, 11}, {Time.Day, 2, 8}, {Time.Year, 4, 5}};
  return Fields[Index];
}

void DateControl::SetSelectedField(EFI_TIME& Time, UINTN Value) const {
  if (mSelected == kYearField)
    Time.Year = static_cast<UINT16>(Value);
  else
    (mSelected == kMonthField ? Time.Month : Time.Day) = static_cast<UINT8>(Value);
}

void DateControl::Step(EFI_TIME Time, bool Up) const {
  constexpr UINTN kHighest[] = {12, 31, 9999};
  const UINTN Lowest = mSelected == kYearField ? 0 : 1;
  SetSelectedField(Time, StepWrapping(GetField(Time, mSelected).Value, Up, Lowest, kHighest[mSelected]));
  // The clock refuses a day that the month lacks. Going up that becomes the first, and going down the last.
  while (!Write(Time) && Time.Day > kShortestMonth)
    Time.Day = Up ? 1 : Time.Day - 1;
}

DateTimeControl::FIELD TimeControl::GetField(const EFI_TIME& Time, UINTN Index) const {
  return {Time.*kTimeFields[Index], 2, 3 * (kFieldCount - Index)};
}

void TimeControl::SetSelectedField(EFI_TIME& Time, UINTN Value) const {
  Time.*kTimeFields[mSelected] = static_cast<UINT8>(Value);
}

void TimeControl::Step(EFI_TIME Time, bool Up) const {
  constexpr UINTN kHighest[] = {23, 59, 59};
  SetSelectedField(Time, StepWrapping(GetField(Time, mSelected).Value, Up, 0, kHighest[mSelected]));
  Write(Time);
}
