#include "forms/text/pages/controls/edit_box_control.h"

#include <algorithm>

#include "engine/text_screen/console_text.h"
#include "forms/storage/browser_strings.h"
#include "forms/storage/question_value.h"
#include "forms/text/objects/text_parts.h"

EditBoxControl::EditBoxControl(const SETUP_CONTROL_RECORD& Record)
    : TwoColumnControl(Record),
      mText(TextInBuffer(GetQuestionBytes(Record))),
      // Three digits for each byte, and room for "-128".
      mMaxLength(std::max<UINTN>(3 * GetQuestionWidth(Record), 4)) {}

std::u16string EditBoxControl::ValueText() const {
  return ShortenText(mRecord.Kind == CONTROL_KIND::Password ? std::u16string(mText.size(), u'*') : mText, ValueWidth());
}

void EditBoxControl::Paint() {
  PaintPrompt(PromptColours());
  const UINT8 Field =
      mFocused ? Colours(mEditing ? mColours.EditForeground : mColours.SelectedForeground, mColours.EditBackground)
               : ValueColours();
  const std::u16string Shown[] = {ValueText()};
  WriteTextBlock({mRect.Column + ValueOffset(), mRect.Row, std::min(mMaxLength, ValueWidth()), 1}, Shown,
                 TEXT_ALIGNMENT::Left, Field);
}

void EditBoxControl::BeginEdit() {
  if (!std::exchange(mEditing, true))
    mSavedText = mText;
}

void EditBoxControl::CancelEdit() {
  if (std::exchange(mEditing, false))
    mText = mSavedText;
}

EFI_STATUS EditBoxControl::Activate() {
  mEditing = false;
  std::vector<UINT8> Bytes = TextToBytes(mText);
  Bytes.resize(GetQuestionWidth(mRecord));
  ReportChange({.Value = Bytes});
  return EFI_SUCCESS;
}

EFI_STATUS EditBoxControl::Type(CHAR16 Character) {
  if (!Accepts(Character) || (mEditing && mText.size() >= mMaxLength))
    return EFI_UNSUPPORTED;
  // The first character replaces the old value.
  if (!mEditing) {
    BeginEdit();
    mText.clear();
  }
  mText += Character;
  return EFI_SUCCESS;
}

EFI_STATUS EditBoxControl::HandleInput(const ACTION& Action) {
  const EFI_STATUS OnlyWhileEditing = mEditing ? EFI_SUCCESS : EFI_UNSUPPORTED;
  switch (CodeOf(Action)) {
    case KeyAction::Left:
    case KeyAction::Right: return OnlyWhileEditing;
    case KeyAction::Up:
    case KeyAction::Down:
    case KeyAction::Escape: CancelEdit(); return OnlyWhileEditing;
    case KeyAction::Enter: return Activate();
    case KeyAction::Backspace:
      if (mText.empty())
        return EFI_UNSUPPORTED;
      BeginEdit();
      mText.pop_back();
      return EFI_SUCCESS;
    default: return Action.IsKey() ? Type(Action.Key.Key.UnicodeChar) : EFI_UNSUPPORTED;
  }
}
