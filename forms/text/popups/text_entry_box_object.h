// A popup in which one text is typed.
#pragma once

#include <vector>

#include "forms/text/objects/typed_text.h"
#include "forms/text/popups/popup_object.h"

class TextEntryBoxObject : public PopupObject {
 public:
  // The text must outlive the box.
  TextEntryBoxObject(std::u16string_view Title, TypedText& Text);

  // Enter confirms. Esc, or a click outside, cancels and undoes the typing.
  EFI_STATUS HandleAction(const ACTION& Action) override;

 private:
  void PaintBody() override;
  std::optional<TEXT_POSITION> CursorPosition() const override;

  TEXT_RECT InputRect() const;
  // The last of them, when there are more than rows.
  std::vector<std::u16string> VisibleLines() const;

  TypedText& mText;
  std::vector<std::u16string> mTitleLines;
};
