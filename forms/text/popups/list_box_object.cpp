#include "forms/text/popups/list_box_object.h"

#include <algorithm>

#include "engine/text_screen/console_text.h"
#include "forms/text/objects/text_parts.h"

namespace {

// The frame and a blank at each side.
constexpr UINTN kSideColumns = 4;
constexpr UINTN kTitlePadding = 7;
// What the widest item and the highest list leave of the screen.
constexpr UINTN kFreeColumns = 7;
constexpr UINTN kFreeRows = 10;

}  // namespace

bool LIST_BOX_ITEM::HasHotKey(const KEY_RECORD& Key) const {
  const bool Defined = HotKey.ScanCode != SCAN_NULL || HotKey.UnicodeChar != CHAR_NULL || HotKeyShiftState != 0;
  return Defined && IsKey(Key, HotKey, HotKeyShiftState);
}

void ListBoxObject::SetItems(std::vector<LIST_BOX_ITEM> Items) {
  mItems = std::move(Items);
  UINTN Width = std::max(MeasureText(mTitle) + kTitlePadding, MeasureTextLines(mLegend) + kSideColumns);
  for (const LIST_BOX_ITEM& Item : mItems) {
    if (Item.IsListed())
      Width = std::max(Width, MeasureText(Item.Text));
  }
  const UINTN Height = std::min(LineCount() + 2, std::max<UINTN>(Less(gTextRows, kFreeRows), 3));
  const UINTN ScrollBar = Height < LineCount() + 2 ? 1 : 0;
  SetDimensions(std::min(Width, Less(gTextColumns, kFreeColumns)) + kSideColumns + ScrollBar, Height);
  if (!IsSelectable(mSelection))
    StepSelection(true);
}

void ListBoxObject::Select(UINTN Index) {
  mSelection = IsSelectable(Index) ? Index : 0;
  if (!IsSelectable(mSelection))
    StepSelection(true);
}

UINTN ListBoxObject::LineOf(UINTN Index) const {
  return std::count_if(mItems.begin(), mItems.begin() + std::min<UINTN>(Index, mItems.size()),
                       [](const LIST_BOX_ITEM& Item) { return Item.IsListed(); });
}

void ListBoxObject::StepSelection(bool Forward) {
  const UINTN Count = mItems.size();
  for (UINTN Distance = 1; Distance <= Count; ++Distance) {
    if (const UINTN Index = (mSelection + (Forward ? Distance : Count - Distance)) % Count; IsSelectable(Index)) {
      mSelection = Index;
      return;
    }
  }
}

void ListBoxObject::PaintBody() {
  const UINTN Lines = LineCount();
  const UINTN Visible = VisibleLineCount();
  const UINTN Selected = LineOf(mSelection);
  mFirstLine = std::min({std::max(mFirstLine, Less(Selected + 1, Visible)), Selected, Less(Lines, Visible)});

  const bool Scrolls = Lines > Visible;
  for (UINTN Index = 0, Line = 0; Index < mItems.size() && Line < mFirstLine + Visible; ++Index) {
    if (mItems[Index].IsListed() && Line++ >= mFirstLine)
      PaintItem(Index, mRect.Row + Line - mFirstLine, Less(mRect.Width, kSideColumns + (Scrolls ? 1 : 0)));
  }
  if (Scrolls)
    DrawTextScrollBar({mRect.LastColumn() - 1, mRect.Row + 1, 1, Visible}, {mFirstLine, mFirstLine + Visible, Lines},
                      Attribute());
}

void ListBoxObject::PaintItem(UINTN Index, UINTN Row, UINTN Width) const {
  const LIST_BOX_ITEM& Item = mItems[Index];
  if (Item.IsSeparator) {
    DrawSeparator(Row);
    return;
  }
  UINT8 Colours = Index == mSelection ? kBrightTextAttribute : Attribute();
  if (!Item.IsSelectable())
    Colours = mBackground | EFI_LIGHTGRAY;
  BlankTextRect({mRect.Column + 1, Row, Width + 2, 1}, Colours);
  WriteTextAt(mRect.Column + 2, Row, ShortenText(Item.Text, Width), Colours);
}

EFI_STATUS ListBoxObject::HandleAction(const ACTION& Action) {
  if (!Action.IsKey())
    return EFI_UNSUPPORTED;
  const KeyAction Code = Action.Code();
  // A menu may use the page keys as hot keys.
  if (mLayout == LAYOUT::Box && (Code == KeyAction::PageUp || Code == KeyAction::PageDown)) {
    const UINTN Page = Less(VisibleLineCount(), 1);
    Select(Code == KeyAction::PageUp ? Less(mSelection, Page) : std::min(mSelection + Page, Less(mItems.size(), 1)));
    return EFI_SUCCESS;
  }
  switch (Code) {
    case KeyAction::Up:
    case KeyAction::Down: StepSelection(Code == KeyAction::Down); return EFI_SUCCESS;
    case KeyAction::Enter:
      if (IsSelectable(mSelection))
        OnItemChosen(mSelection);
      return EFI_SUCCESS;
    case KeyAction::Escape: mState = POPUP_STATE::Cancelled; return EFI_SUCCESS;
    default: return HandleHotKey(Action.Key);
  }
}

EFI_STATUS ListBoxObject::HandleHotKey(const KEY_RECORD& Key) {
  for (UINTN Distance = 0; Distance < mItems.size(); ++Distance) {
    const UINTN Index = (mSelection + Distance) % mItems.size();
    const LIST_BOX_ITEM& Item = mItems[Index];
    if (!Item.HasHotKey(Key) || !(Item.IsSelectable() || Item.Type == POST_MENU_ITEM_TYPE::Hidden))
      continue;
    if (Item.IsSelectable())
      mSelection = Index;
    OnItemChosen(Index);
    return EFI_SUCCESS;
  }
  return EFI_UNSUPPORTED;
}
