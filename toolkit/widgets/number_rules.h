// Range and step rules of a numeric item, exact over the whole 64 bits.
#pragma once

#include "toolkit/widgets/item_value.h"

// Values are 64-bit patterns, sign-extended when the style is signed.
class NumberRules {
 public:
  NumberRules(const NUMBER_RANGE& Range, ValueStyle Style);

  bool IsValueInRange(UINT64 Value) const;
  // One step up or down, or the same value when the step would leave the range.
  UINT64 StepValue(UINT64 Value, bool Up) const;
  // Rounds a value in range down to a whole number of steps above the minimum.
  UINT64 SnapValueToStep(UINT64 Value) const;
  // The length of the longer bound's text.
  UINT16 MaximumLength() const;

 private:
  bool AtMost(UINT64 Left, UINT64 Right) const;

  NUMBER_RANGE mRange;
  ValueStyle mStyle;
};
