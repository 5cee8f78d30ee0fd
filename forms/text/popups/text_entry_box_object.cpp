#include "forms/text/popups/text_entry_box_object.h"

#include <algorithm>

#include "forms/text/objects/text_parts.h"

namespace {

constexpr UINTN kScreenMargin = 10;
constexpr UINTN kMaxTitleLines = 4;

}  // namespace

TextEntryBoxObject::TextEntryBoxObject(std::u16string_view Title, TypedText& Text) : PopupObject({}), mText(Text) {
  const UINTN Width =
      std::min(std::max(MeasureText(Title), Text.MaxLength()), Less(gTextColumns, kScreenMargin + 4)) + 4;
  mTitleLines = WrapText(Title, Width - 4);
  mTitleLines.resize(std::clamp<UINTN>(mTitleLines.size(), 1, kMaxTitleLines));
  const UINTN InputRows = std::min(Text.MaxLength() / (Width - 2), Less(gTextRows, kScreenMargin)) + 1;
  SetDimensions(Width, mTitleLines.size() + InputRows + 1);
}

TEXT_RECT TextEntryBoxObject::InputRect() const {
  return {mRect.Column + 1, mRect.Row + mTitleLines.size(), mRect.Width - 2, mRect.Height - mTitleLines.size() - 1};
}

std::vector<std::u16string> TextEntryBoxObject::VisibleLines() const {
  const TEXT_RECT Input = InputRect();
  std::vector<std::u16string> Lines = WrapText(mText.Echo(), Input.Width);
  // The cursor needs a cell too.
  if (Lines.empty() || MeasureText(Lines.back()) == Input.Width)
    Lines.emplace_back();
  Lines.erase(Lines.begin(), Lines.begin() + Less(Lines.size(), Input.Height));
  return Lines;
}

void TextEntryBoxObject::PaintBody() {
  for (UINTN Line = 0; Line < mTitleLines.size(); ++Line)
    WriteTextAt(mRect.Column + 2, mRect.Row + Line, mTitleLines[Line], Attribute());
  WriteTextBlock(InputRect(), VisibleLines(), TEXT_ALIGNMENT::Left, Attribute());
}

std::optional<TEXT_POSITION> TextEntryBoxObject::CursorPosition() const {
  const std::vector<std::u16string> Lines = VisibleLines();
  return TEXT_POSITION{InputRect().Column + MeasureText(Lines.back()), InputRect().Row + Lines.size() - 1};
}

EFI_STATUS TextEntryBoxObject::HandleAction(const ACTION& Action) {
  if (!Action.IsKey() && !Action.IsClick())
    return EFI_UNSUPPORTED;
  KeyAction Code = Action.Code();
  if (Action.IsClick() && !mRect.Contains(Action.Click) &&
      (Code == KeyAction::Enter || Code == KeyAction::PointerOther))
    Code = KeyAction::Escape;

  switch (Code) {
    case KeyAction::Left:
    case KeyAction::Right:
    case KeyAction::Up:
    case KeyAction::Down:
    case KeyAction::Tab: break;
    case KeyAction::Enter: mState = POPUP_STATE::Confirmed; break;
    case KeyAction::Escape:
      mText.Undo();
      mState = POPUP_STATE::Cancelled;
      break;
    default: mText.HandleKey(Action); break;
  }
  return EFI_SUCCESS;
}
