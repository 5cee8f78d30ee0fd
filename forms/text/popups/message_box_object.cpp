#include "forms/text/popups/message_box_object.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/post/graphics_screen.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/text_screen/console_text.h"
#include "forms/text/message_box.h"
#include "forms/text/objects/text_parts.h"
#include "string_ids.h"

namespace {

constexpr UINTN kMaxWidth = 45;
constexpr UINTN kMaxButtonCells = 10;
// The frame, and a blank row above and below the text.
constexpr UINTN kRowsAroundText = 4;
// A separator and the buttons.
constexpr UINTN kButtonRows = 2;
constexpr UINTN kMinProgressWidth = 27;
constexpr UINTN kFullPercent = 100;
constexpr UINT8 kEscapeButton = 1;

UINT8 AttributeOfColourType(UINT32 ColourType) {
  switch (ColourType) {
    case 1: return EFI_BLUE | EFI_BACKGROUND_LIGHTGRAY;
    case 3: return EFI_WHITE | EFI_BACKGROUND_GREEN;
    case 4:
    case 5: return EFI_WHITE | EFI_BACKGROUND_RED;
    case 6:
    case 7: return EFI_WHITE | EFI_BACKGROUND_LIGHTGRAY;
    default: return EFI_WHITE | EFI_BACKGROUND_BLUE;
  }
}

std::vector<std::u16string> ButtonsOfKind(UINT8 Kind, std::vector<std::u16string> Custom) {
  switch (Kind) {
    case kMessageBoxNoButtons:
    case kMessageBoxProgress: return {};
    case kMessageBoxOkCancel: return {GetConsoleText(STR_OK), GetConsoleText(STR_CANCEL)};
    case kMessageBoxYesNo: return {GetConsoleText(STR_YES), GetConsoleText(STR_NO)};
    case kMessageBoxCustomButtons: return Custom;
    default: return {GetConsoleText(STR_OK)};
  }
}

UINTN TruncateButtonLabel(std::u16string& Label) {
  Label.resize(FitTextToWidth(Label, kMaxButtonCells));
  return MeasureText(Label);
}

// So that every cell stands for the same whole number of percent.
UINTN ProgressBarWidth(UINTN Room) {
  while (Room > 1 && Room < kFullPercent && kFullPercent % Room > 2)
    --Room;
  return std::max<UINTN>(Room, 1);
}

}  // namespace

MessageBoxObject::MessageBoxObject(MESSAGE_BOX_CONTENT Content)
    : PopupObject(std::move(Content.Title)),
      mKind(Content.Type & 0x0F),
      mAlignment(Content.Type >> 4),
      mButtons(ButtonsOfKind(mKind, std::move(Content.CustomButtons))) {
  const UINT8 Colours = AttributeOfColourType(Content.ColourType);
  SetAttributes(Colours & 0x0F, Colours & 0xF0);

  UINTN Width = std::max(MeasureTextLines(Content.Text), MeasureText(mTitle)) + 4;
  if (mButtons.empty())
    mLegend = std::move(Content.Legend);
  if (MeasureText(mLegend) + 4 > Width)
    Width = MeasureText(mLegend) + 8;
  for (std::u16string& Label : mButtons)
    Width = std::max<UINTN>(Width, (TruncateButtonLabel(Label) + 2) * mButtons.size() + 2);
  if (mKind == kMessageBoxProgress)
    Width = std::max(Width, kMinProgressWidth);
  mRect.Width = std::min(Width, kMaxWidth);
  SetText(Content.Text);

  // A loader may have drawn anything by now.
  if (gPostPhase == POST_PHASE::Booting) {
    ClearGraphicsScreen();
    ClearTextScreen();
  }
}

void MessageBoxObject::SetText(std::u16string_view Text) {
  const UINTN OtherRows = kRowsAroundText + (HasButtonRow() ? kButtonRows : 0);
  mLines = WrapText(Text, mRect.Width - 2);
  mLines.resize(std::min<UINTN>(mLines.size(), Less(gTextRows, OtherRows + 2)));
  mRect.Height = mLines.size() + OtherRows;
}

void MessageBoxObject::SetProgress(UINT64 Percent) {
  mPercent = std::min<UINT64>(Percent, kFullPercent);
}

void MessageBoxObject::PaintBody() {
  const bool KnownAlignment = mAlignment <= static_cast<UINT8>(TEXT_ALIGNMENT::Right);
  WriteTextBlock({mRect.Column + 1, mRect.Row + 2, Less(mRect.Width, 2), mLines.size()}, mLines,
                 KnownAlignment ? static_cast<TEXT_ALIGNMENT>(mAlignment) : TEXT_ALIGNMENT::Centre, Attribute());
  if (!HasButtonRow())
    return;
  const UINTN Row = mRect.LastRow() - 1;
  DrawSeparator(Row - 1);
  if (mKind == kMessageBoxProgress)
    DrawProgressBar(Row);
  else
    DrawMessageBoxButtons(Row);
}

void MessageBoxObject::DrawMessageBoxButtons(UINTN Row) const {
  for (UINTN Index = 0; Index < mButtons.size(); ++Index) {
    const UINTN Room = Less(mRect.Width, 2);
    const UINTN Start = Room * Index / mButtons.size();
    const UINTN End = Room * (Index + 1) / mButtons.size();
    const std::u16string& Label = mButtons[Index];
    WriteTextAligned(mRect.Column + 1 + Start, mRect.Column + 1 + End, Row, TEXT_ALIGNMENT::Centre,
                     MeasureText(Label) + 2 <= End - Start ? u' ' + Label + u' ' : Label,
                     Index == mSelectedButton ? kBrightTextAttribute : Attribute());
  }
}

void MessageBoxObject::DrawProgressBar(UINTN Row) const {
  const UINTN Room = Less(mRect.Width, 2);
  const UINTN Filled = mPercent == kFullPercent ? Room : mPercent / (kFullPercent / ProgressBarWidth(Room));
  WriteTextAt(mRect.Column + 1, Row, std::u16string(std::min(Filled, Room), u'█'), mBackground | EFI_CYAN);
  DrawPopupLine(FormatText(u"%d%%", mPercent), Row - 1);
}

EFI_STATUS MessageBoxObject::HandleAction(const ACTION& Action) {
  switch (Action.KeyCode()) {
    case KeyAction::Left:
      if (mSelectedButton > 0)
        --mSelectedButton;
      return EFI_SUCCESS;
    case KeyAction::Right:
      if (mSelectedButton + 1u < mButtons.size())
        ++mSelectedButton;
      return EFI_SUCCESS;
    case KeyAction::Enter:
      if (HasButtonRow())
        mState = POPUP_STATE::Confirmed;
      return EFI_SUCCESS;
    case KeyAction::Escape:
      mSelectedButton = kEscapeButton;
      mState = POPUP_STATE::Cancelled;
      return EFI_SUCCESS;
    default: return EFI_UNSUPPORTED;
  }
}

UINT8 RunMessageBoxModal(MessageBoxObject& Box) {
  Box.RunModal();
  return Box.SelectedButton();
}

UINT8 ShowMessageBoxModal(const MESSAGE_RECORD& Message, UINT8 Type) {
  if (gST->ConOut == nullptr)
    return kMessageBoxNoChoice;
  const EFI_HII_HANDLE TextHandle = Message.TextHandle != nullptr ? Message.TextHandle : kOwnHiiHandle;
  MessageBoxObject Box(
      {.Title = GetConsoleText(Message.Title), .Text = GetConsoleText(TextHandle, Message.Text), .Type = Type});
  return RunMessageBoxModal(Box);
}
