// The questions whose text is typed in a popup.
#pragma once

#include <optional>

#include "forms/text/objects/typed_text.h"
#include "forms/text/pages/controls/page_control.h"

class StringControl : public TwoColumnControl {
 public:
  using TwoColumnControl::TwoColumnControl;

 private:
  std::u16string ValueText() const override;
  // EFI_ABORTED when the length or the driver refuses the text.
  EFI_STATUS Activate() override;
};

// Keeps no password: what is typed is wiped when the dialog ends.
class PasswordControl : public PageControl {
 public:
  using PageControl::PageControl;

 private:
  EFI_STATUS Activate() override;
  void RunPasswordDialog();

  bool IsDrivePassword() const;
  bool IsPasswordSet() const;
  bool AskCurrentPassword() const;
  // These give nothing when the user gives up, or has been told what is wrong.
  std::optional<TypedText> AskNewPassword(bool WasSet) const;
  std::optional<TypedText> AskPasswordInTextEntryBox(EFI_STRING_ID Title) const;
};
