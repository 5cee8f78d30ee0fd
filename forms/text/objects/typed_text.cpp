#include "forms/text/objects/typed_text.h"

#include <algorithm>

#include "engine/hooks/hooks.h"

TypedText::TypedText(UINTN MaxLength, bool Masked, const CHAR16* Initial)
    : mMaxLength(MaxLength), mMasked(Masked), mText((MaxLength + 1) * sizeof(CHAR16)), mUndoCopy(mText.size()) {
  if (!*this || Initial == nullptr)
    return;
  for (UINTN Index = 0; Index < MaxLength && Initial[Index] != CHAR_NULL; ++Index)
    mUndoCopy.Text()[Index] = Initial[Index];
  Undo();
}

std::u16string TypedText::Echo() const {
  return mMasked ? std::u16string(View().size(), u'*') : std::u16string(View());
}

bool TypedText::Accepts(CHAR16 Character) const {
  // A password must be typable on any keyboard layout.
  return View().size() < mMaxLength && Character >= u' ' && (Character <= u'~' || !mMasked);
}

void TypedText::HandleKey(const ACTION& Action) {
  if (!Action.IsKey() || Action.IsEmptyKey())
    return;
  const UINTN Length = View().size();
  if (Action.Code() == KeyAction::Backspace) {
    if (Length > 0)
      mText.Text()[Length - 1] = CHAR_NULL;
  } else if (Accepts(Action.Key.Key.UnicodeChar)) {
    mText.Text()[Length] = Action.Key.Key.UnicodeChar;
  } else {
    RunHook(HOOK_TEXT_ENTRY_KEY_REFUSED);
  }
}

void TypedText::Undo() {
  std::copy(mUndoCopy.begin(), mUndoCopy.end(), mText.begin());
}
