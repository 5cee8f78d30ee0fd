// What the one-line and the multi-line editor share: a text of bounded length that is being edited.
#pragma once

#include "toolkit/widgets/label_widget.h"

class CTextEditor : public CLabelWidget {
 public:
  std::u16string_view GetEditText() const { return mEditText; }

  void ApplyProperties(PropertyList Properties) override;
  // Also takes the length limits from the item's record, which must have been given first.
  void SetValueStyle(ValueStyle Style) override;
  void SetText(ItemValue Value) override;
  void OnPressElsewhere(const POINTER_EVENT& Event) override;

 protected:
  explicit CTextEditor(CElement* Parent) : CLabelWidget(Parent, TextAlignment::Top) {}
  ~CTextEditor() override { WipeText(mEditText); }

  // False without a value or a maximum length, and while grayed or hidden.
  bool IsEditable() const;
  bool HasRoom() const { return mEditText.size() < mLimits.MaximumLength; }
  std::u16string ValueText() const;
  // Starts again from the value's text, cut to the maximum length.
  void RevertEdit();
  virtual void ShowEditText() = 0;

  std::u16string mEditText;
  bool mEditing = false;  // the text has been changed since it was taken from the value
  TEXT_LIMITS mLimits;
  CharacterKind mCharacters = CharacterKind::SignedDecimal;
};
