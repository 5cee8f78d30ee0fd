#include "toolkit/widgets/number_rules.h"

#include <algorithm>

#include "toolkit/widgets/value_format.h"

NumberRules::NumberRules(const NUMBER_RANGE& Range, ValueStyle Style) : mRange(Range), mStyle(Style) {
  mRange.Minimum = ReadNumericValue(Range.Minimum, Style);
  mRange.Maximum = ReadNumericValue(Range.Maximum, Style);
}

bool NumberRules::AtMost(UINT64 Left, UINT64 Right) const {
  return IsSignedStyle(mStyle) ? static_cast<INT64>(Left) <= static_cast<INT64>(Right) : Left <= Right;
}

bool NumberRules::IsValueInRange(UINT64 Value) const {
  return AtMost(mRange.Minimum, Value) && AtMost(Value, mRange.Maximum);
}

UINT64 NumberRules::StepValue(UINT64 Value, bool Up) const {
  // The distance between two ordered values always fits, signed or not; their sum may not.
  if (Up)
    return AtMost(Value, mRange.Maximum) && mRange.Maximum - Value >= mRange.Step ? Value + mRange.Step : Value;
  return AtMost(mRange.Minimum, Value) && Value - mRange.Minimum >= mRange.Step ? Value - mRange.Step : Value;
}

UINT64 NumberRules::SnapValueToStep(UINT64 Value) const {
  return mRange.Step == 0 ? Value : Value - (Value - mRange.Minimum) % mRange.Step;
}

UINT16 NumberRules::MaximumLength() const {
  return std::max({UINT16{1}, CountValueDigits(mRange.Minimum, mRange.Characters, mStyle),
                   CountValueDigits(mRange.Maximum, mRange.Characters, mStyle)});
}
