// A text that the user types. It may be a password, so it never moves, and is wiped when it goes.
#pragma once

#include <string>
#include <string_view>

#include "forms/text/objects/action_object.h"
#include "platform/memory.h"

class TypedText {
 public:
  // Of the initial text, only what fits is read; it need not be terminated after that.
  TypedText(UINTN MaxLength, bool Masked, const CHAR16* Initial = nullptr);

  // False when there was no memory for it.
  explicit operator bool() const { return mText && mUndoCopy; }
  UINTN MaxLength() const { return mMaxLength; }
  CHAR16* Data() const { return mText.Text(); }
  std::u16string_view View() const { return Data(); }
  // What the screen shows of it.
  std::u16string Echo() const;

  // Takes a character or Backspace. A key that it cannot take runs HOOK_TEXT_ENTRY_KEY_REFUSED.
  void HandleKey(const ACTION& Action);
  // Goes back to the initial text.
  void Undo();

 private:
  bool Accepts(CHAR16 Character) const;

  UINTN mMaxLength;
  bool mMasked;
  SecretBuffer mText;
  SecretBuffer mUndoCopy;
};
