// An editor of up to nine wrapped lines, with a free caret. The text becomes its value when it loses the focus.
#pragma once

#include "toolkit/widgets/text_editor.h"

class CMultiLineEditor : public CTextEditor {
 public:
  explicit CMultiLineEditor(CElement* Parent);

  size_t GetCaret() const { return mCaret; }

  void ApplyProperties(PropertyList Properties) override;
  void RefreshColours() override;

  void OnClick(const POINTER_EVENT& Event) override;
  bool OnKey(KeyAction Action) override;
  void OnFocusGained() override;
  void OnFocusLost() override;

 private:
  void ShowEditText() override;
  void MoveCaretInText(CaretMove Move);
  void EraseCharacter();
  void Insert(CHAR16 Character);

  size_t mCaret = 0;
};
