// A NUMERIC question: typed in place, or stepped with "+" and "-".
#pragma once

#include <optional>

#include "engine/support/numbers.h"
#include "forms/text/pages/controls/edit_box_control.h"

// Values are held in 64 bits, sign-extended when the display is signed.
class NumericControl : public EditBoxControl {
 public:
  explicit NumericControl(const SETUP_CONTROL_RECORD& Record);

 protected:
  EFI_STATUS HandleInput(const ACTION& Action) override;

 private:
  void Paint() override;
  EFI_STATUS Activate() override;
  bool Accepts(CHAR16 Character) const override;

  bool IsSigned() const { return mBase == NUMBER_BASE::SignedDecimal; }
  UINT64 Extend(UINT64 Stored) const;
  // Maps values to numbers that compare as unsigned.
  UINT64 Rank(UINT64 Value) const { return IsSigned() ? Value ^ (UINT64{1} << 63) : Value; }
  bool IsNumericInRange(UINT64 Value) const { return Rank(Value) >= Rank(mMinimum) && Rank(Value) <= Rank(mMaximum); }

  // The cached value or, when that is out of range, the nearest to the default that is not.
  UINT64 CurrentValue() const;
  // Nothing when the text is no number, or too large for one.
  std::optional<UINT64> TypedValue() const;
  void FormatNumericValue(UINT64 Value);
  EFI_STATUS StepNumericValue(bool Up);

  NUMBER_BASE mBase;
  UINTN mWidth;
  UINT64 mMinimum;
  UINT64 mMaximum;
};
