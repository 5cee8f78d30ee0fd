// The controls that only show text.
#pragma once

#include <optional>

#include "engine/text_screen/text_output.h"
#include "forms/text/pages/controls/page_control.h"

// A line that can take the focus, and does nothing with Enter.
class LabelControl : public PageControl {
 public:
  using PageControl::PageControl;

 private:
  EFI_STATUS HandleInput(const ACTION& Action) override;
};

// A TEXT statement.
class TextControl : public TwoColumnControl {
 public:
  explicit TextControl(const SETUP_CONTROL_RECORD& Record);

 private:
  std::u16string ValueText() const override;
  void Paint() override;
  bool TakesFocus() const override { return false; }
};

// Wrapped text: a subtitle, or all that a help, title or footer frame holds.
class MemoControl : public PageControl {
 public:
  explicit MemoControl(const SETUP_CONTROL_RECORD& Record = {});

  // In place of the record's prompt.
  void SetText(std::u16string Text);
  void SetAlignment(TEXT_ALIGNMENT Alignment) { mAlignment = Alignment; }
  // With "k" and "m", which other frames get as well.
  void EnableScrolling() { mScrolls = true; }

 private:
  void Paint() override;
  bool TakesFocus() const override { return false; }
  EFI_STATUS HandleInput(const ACTION& Action) override;

  std::optional<std::u16string> mText;
  TEXT_ALIGNMENT mAlignment = TEXT_ALIGNMENT::Left;
  bool mScrolls = false;
  UINTN mFirstLine = 0;
};
