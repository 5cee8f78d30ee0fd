// A popup from which one item is chosen: a question's options, or a caller's menu.
#pragma once

#include <vector>

#include "forms/text/popups/popup_object.h"
#include "platform/protocols/post_screen.h"

struct LIST_BOX_ITEM {
  bool IsListed() const { return Type != POST_MENU_ITEM_TYPE::Hidden && Type != POST_MENU_ITEM_TYPE::ExitKey; }
  bool IsSelectable() const { return IsListed() && Type != POST_MENU_ITEM_TYPE::Disabled && !IsSeparator; }
  bool HasHotKey(const KEY_RECORD& Key) const;

  std::u16string Text;
  bool IsSeparator = false;
  POST_MENU_ITEM_TYPE Type = POST_MENU_ITEM_TYPE::Normal;
  EFI_INPUT_KEY HotKey = {};
  UINT32 HotKeyShiftState = 0;
};

// Indexes count all items, listed or not.
class ListBoxObject : public PopupObject {
 public:
  explicit ListBoxObject(std::u16string Title) : PopupObject(std::move(Title)) {}

  // Sizes the box. A selection that is no longer selectable moves on.
  void SetItems(std::vector<LIST_BOX_ITEM> Items);
  UINTN Selection() const { return mSelection; }
  // An item that cannot be selected stands for the first that can.
  void Select(UINTN Index);
  // The screen row of the selection, as last drawn.
  UINTN SelectionRow() const { return mRect.Row + 1 + Less(LineOf(mSelection), mFirstLine); }

  EFI_STATUS HandleAction(const ACTION& Action) override;

 protected:
  // By Enter or by the item's hot key.
  virtual void OnItemChosen(UINTN) { mState = POPUP_STATE::Confirmed; }
  const std::vector<LIST_BOX_ITEM>& Items() const { return mItems; }
  UINTN LineCount() const { return LineOf(mItems.size()); }

 private:
  void PaintBody() override;
  void PaintItem(UINTN Index, UINTN Row, UINTN Width) const;

  UINTN LineOf(UINTN Index) const;
  UINTN VisibleLineCount() const { return Less(mRect.Height, 2); }
  bool IsSelectable(UINTN Index) const { return Index < mItems.size() && mItems[Index].IsSelectable(); }
  void StepSelection(bool Forward);
  EFI_STATUS HandleHotKey(const KEY_RECORD& Key);

  std::vector<LIST_BOX_ITEM> mItems;
  UINTN mSelection = 0;
  UINTN mFirstLine = 0;
};
