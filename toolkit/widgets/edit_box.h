// The one-line editor of numbers, strings and passwords. Enter checks the text and reports Commit with the new value.
// A password is shown masked, and each of its keys is offered to the owner as it is typed.
//
// With the focus the box shows a caret at the end of its value, which comes selected, so that the first character
// typed replaces it, while Backspace takes off its last character. Once the text is being edited, or a click has put
// the caret into it, the arrows, Home and End move the caret, and typing goes where it stands. A password's caret stays
// at its end, since the owner keeps the typed keys in order. A text longer than the box stays on one line and scrolls
// to keep the caret in view.
#pragma once

#include "toolkit/widgets/text_editor.h"

class NumberRules;

class CEditBox : public CTextEditor {
 public:
  explicit CEditBox(CElement* Parent);

  void ApplyProperties(PropertyList Properties) override;
  void RefreshColours() override;

  void OnPressElsewhere(const POINTER_EVENT& Event) override;
  void OnPointerDown(const POINTER_EVENT& Event) override;
  void OnClick(const POINTER_EVENT& Event) override;
  bool OnKey(KeyAction Action) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void Draw(raster::Canvas& Canvas) override;

  size_t GetCaret() const { return mCaret; }
  bool IsValueSelected() const { return mSelected; }

 private:
  bool IsPassword() const { return mValueStyle == ValueStyle::Password; }
  NumberRules Rules() const;
  void ShowEditText() override;

  bool Edit(KeyAction Action);
  bool MoveCaret(KeyAction Action);
  void PlaceCaretAt(int X);
  void Insert(CHAR16 Character);
  void KeepCaretInView();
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
  size_t mCaret = 0;             // in the edit text
  bool mCaretPlaced = false;     // by a click or a key, before anything was typed
  bool mSelected = false;        // the whole value, which typing replaces
  bool mFocusedAtPress = false;  // a click that brings the focus leaves the value selected
  int mTextX = 0;                // where the text starts when it is not scrolled
  int mScroll = 0;               // pixels of the text that lie left of the box
};
