#include "forms/text/pages/controls/text_controls.h"

#include <algorithm>

#include "engine/text_screen/console_text.h"
#include "forms/text/objects/text_parts.h"

EFI_STATUS LabelControl::HandleInput(const ACTION& Action) {
  return Action.KeyCode() == KeyAction::Enter ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

TextControl::TextControl(const SETUP_CONTROL_RECORD& Record) : TwoColumnControl(Record) {
  SetAttributes(EFI_DARKGRAY, mColours.Background);
}

std::u16string TextControl::ValueText() const {
  const auto* Text = IfrAs<EFI_IFR_TEXT>(mRecord.Opcode);
  return Text != nullptr ? GetConsoleText(mRecord.HiiHandle, Text->TextTwo) : u"";
}

void TextControl::Paint() {
  PaintPrompt(Attribute());
  WriteColumn(ValueOffset(), ValueWidth(), ValueText(), Attribute());
}

MemoControl::MemoControl(const SETUP_CONTROL_RECORD& Record) : PageControl(Record) {
  mForeground = EFI_BLACK;
  mBackground = mColours.Background;
}

void MemoControl::SetText(std::u16string Text) {
  if (mText != Text)
    mFirstLine = 0;
  mText = std::move(Text);
}

void MemoControl::Paint() {
  const std::vector<std::u16string> Lines = WrapText(mText ? *mText : Prompt(), mRect.Width);
  mFirstLine = std::min(mFirstLine, Less(Lines.size(), mRect.Height));
  WriteTextBlock(mRect, std::span(Lines).subspan(mFirstLine), mAlignment, Colours(mForeground, mBackground));
}

EFI_STATUS MemoControl::HandleInput(const ACTION& Action) {
  const KeyAction Code = Action.KeyCode();
  if (mScrolls && (Code == KeyAction::LetterK || Code == KeyAction::LetterM)) {
    mFirstLine = Code == KeyAction::LetterK ? Less(mFirstLine, 1) : mFirstLine + 1;
    Draw();
  }
  return EFI_UNSUPPORTED;
}
