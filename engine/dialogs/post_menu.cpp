// The menu of the post-screen protocol.
#include <algorithm>

#include "engine/dialogs/post_dialogs.h"
#include "engine/engine_state.h"
#include "engine/support/hii_strings.h"
#include "engine/text_screen/console_text.h"
#include "forms/text/popups/list_box_object.h"

namespace {

constexpr EFI_STRING_ID kSeparatorText = 0;
constexpr EFI_STRING_ID kHiddenItemText = 1;

class PostMenu : public ListBoxObject {
 public:
  PostMenu(EFI_HII_HANDLE Strings, EFI_STRING_ID Title, EFI_STRING_ID Legend, std::span<const POST_MENU_ITEM> Items,
           UINT16& Selection)
      : ListBoxObject({}), mStrings(Strings), mTitleId(Title), mCallerItems(Items), mCallerSelection(Selection) {
    mLayout = LAYOUT::Window;
    mLegend = GetConsoleText(Strings, Legend);
    CreatePostMenuItems();
    Select(Selection);
  }

  bool IsEmpty() const { return LineCount() == 0; }

  EFI_STATUS HandleAction(const ACTION& Action) override {
    mCallerSelection = static_cast<UINT16>(Selection());
    const bool Escape = Action.KeyCode() == KeyAction::Escape || IsDismissingClick(Action);
    const auto IsExitItem = [](const LIST_BOX_ITEM& Item) { return Item.Type == POST_MENU_ITEM_TYPE::ExitKey; };
    const auto IsPressed = [&](const LIST_BOX_ITEM& Item) {
      return IsExitItem(Item) && Action.IsKey() && Item.HasHotKey(Action.Key);
    };
    // A menu that names its own exit keys does not know Esc.
    if (std::any_of(Items().begin(), Items().end(), IsPressed) ||
        (Escape && std::none_of(Items().begin(), Items().end(), IsExitItem))) {
      mState = POPUP_STATE::Cancelled;
      return EFI_SUCCESS;
    }
    return Escape ? EFI_UNSUPPORTED : ListBoxObject::HandleAction(Action);
  }

 private:
  bool IsDismissingClick(const ACTION& Action) const {
    return gPostPhase == POST_PHASE::GraphicalSetup && Action.IsClick() && !mRect.Contains(Action.Click) &&
           (Action.Code() == KeyAction::Escape || Action.Code() == KeyAction::PointerOther);
  }

  void CreatePostMenuItems() {
    std::vector<LIST_BOX_ITEM> Items;
    for (const POST_MENU_ITEM& Item : mCallerItems) {
      const bool Hidden = Item.Text == kHiddenItemText && Item.Type != POST_MENU_ITEM_TYPE::ExitKey;
      Items.push_back({.Text = GetConsoleText(mStrings, Item.Text),
                       .IsSeparator = Item.Text == kSeparatorText,
                       .Type = Hidden ? POST_MENU_ITEM_TYPE::Hidden : Item.Type,
                       .HotKey = Item.HotKey,
                       .HotKeyShiftState = Item.HotKeyShiftState});
    }
    mTitle = GetConsoleText(mStrings, mTitleId);
    SetItems(std::move(Items));
  }

  void OnItemChosen(UINTN Index) override {
    mCallerSelection = static_cast<UINT16>(Index);
    const POST_MENU_ITEM& Item = mCallerItems[Index];
    if (Item.Callback != nullptr) {
      Item.Callback(Item.UserData, this, &mCallerSelection, nullptr);
      RefreshPostMenuItems();
    } else {
      mState = POPUP_STATE::Confirmed;
    }
  }

  // A callback may have changed the items. It ends the menu by hiding the selected one and taking its callback away.
  void RefreshPostMenuItems() {
    const UINTN Selected = Selection();
    CreatePostMenuItems();
    if (IsEmpty() || (!Items()[Selected].IsListed() && mCallerItems[Selected].Callback == nullptr))
      mState = POPUP_STATE::Confirmed;
  }

  EFI_HII_HANDLE mStrings;
  EFI_STRING_ID mTitleId;
  std::span<const POST_MENU_ITEM> mCallerItems;
  UINT16& mCallerSelection;
};

}  // namespace

EFI_STATUS ShowPostMenu(EFI_HII_HANDLE Strings, EFI_STRING_ID Title, EFI_STRING_ID Legend, POST_MENU_ITEM* Items,
                        UINT16 ItemCount, UINT16* Selection) {
  if (Items == nullptr || Selection == nullptr)
    return EFI_INVALID_PARAMETER;
  PostMenu Menu(Strings != nullptr ? Strings : kOwnHiiHandle, Title, Legend, {Items, ItemCount}, *Selection);
  if (Menu.IsEmpty())
    return EFI_UNSUPPORTED;
  return Menu.RunModal() == POPUP_STATE::Confirmed ? EFI_SUCCESS : EFI_ABORTED;
}
