// A field that is edited where it stands. An edit begins with the first character or Backspace.
#pragma once

#include "forms/text/pages/controls/page_control.h"

class EditBoxControl : public TwoColumnControl {
 public:
  explicit EditBoxControl(const SETUP_CONTROL_RECORD& Record);

  // Goes back to the text from before the edit.
  void CancelEdit() override;

 protected:
  std::u16string ValueText() const override;
  void Paint() override;
  EFI_STATUS HandleInput(const ACTION& Action) override;
  // Stores the text and ends the edit.
  EFI_STATUS Activate() override;
  virtual bool Accepts(CHAR16) const { return false; }

  std::u16string mText;

 private:
  void BeginEdit();
  EFI_STATUS Type(CHAR16 Character);

  UINTN mMaxLength;
  std::u16string mSavedText;
};
