// A popup with a message and, under it, buttons or a progress bar.
#pragma once

#include <vector>

#include "forms/text/popups/popup_object.h"
#include "platform/protocols/post_screen.h"

struct MESSAGE_BOX_CONTENT {
  std::u16string Title;
  std::u16string Text;
  std::u16string Legend;
  UINT8 Type = kMessageBoxNoButtons;  // a MESSAGE_BOX_TYPE, with the text's alignment in the high nibble
  UINT32 ColourType = 0;
  std::vector<std::u16string> CustomButtons;
};

class MessageBoxObject : public PopupObject {
 public:
  explicit MessageBoxObject(MESSAGE_BOX_CONTENT Content);

  // Enter confirms the selected button. Esc cancels, and selects the second.
  EFI_STATUS HandleAction(const ACTION& Action) override;
  UINT8 SelectedButton() const { return mSelectedButton; }

  // The box keeps its width, and takes the height that the text needs.
  void SetText(std::u16string_view Text);
  void SetProgress(UINT64 Percent);

 protected:
  bool HasButtonRow() const { return mKind != kMessageBoxNoButtons; }

 private:
  void PaintBody() override;
  void DrawMessageBoxButtons(UINTN Row) const;
  void DrawProgressBar(UINTN Row) const;

  UINT8 mKind;
  UINT8 mAlignment;
  std::vector<std::u16string> mLines;
  std::vector<std::u16string> mButtons;
  UINT8 mSelectedButton = 0;
  UINTN mPercent = 0;
};

UINT8 RunMessageBoxModal(MessageBoxObject& Box);
