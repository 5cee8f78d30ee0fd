// The one-line editor of numbers, strings and passwords. Enter checks the text and reports Commit with the new value.
// A password is shown masked, and each of its keys is offered to the owner as it is typed.
#pragma once

#include "toolkit/widgets/text_editor.h"

class NumberRules;

class CEditBox : public CTextEditor {
 public:
  explicit CEditBox(CElement* Parent);

  void ApplyProperties(PropertyList Properties) override;
  void RefreshColours() override;

  void OnPressElsewhere(const POINTER_EVENT& Event) override;
  void OnClick(const POINTER_EVENT& Event) override;
  bool OnKey(KeyAction Action) override;
  void OnFocusLost() override;

 private:
  bool IsPassword() const { return mValueStyle == ValueStyle::Password; }
  NumberRules Rules() const;
  void ShowEditText() override;

  bool Edit(KeyAction Action);
  bool TypeCharacter(KeyAction Action);
  bool TypeSpace();
  bool EraseCharacter();
  bool OnStepKey(KeyAction Action);
  void StepNumber(bool Up);

  bool OnEnter();
  void CommitPendingEdit();
  void Commit();
  void CommitNumber();
  void CommitValue(ItemValue Value);

  // Leaving the box commits, as do "+" and "-", and the first character typed replaces the text.
  bool mQuickCommit = false;
};
