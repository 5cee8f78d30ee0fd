#include "gsetup/dialogs/popup_menu.h"

#include <algorithm>
#include <utility>

#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/device_popup_layout.h"
#include "gsetup/layouts/popup_menu_layout.h"

namespace {

using Layout = PopupMenuLayout;
using MenuRows = std::span<const std::u16string>;

// Set as a menu ends, and taken at once by the call that ran it.
std::optional<UINTN> gChosenRow;

ITEM_CONTENT FillMenuList(const ITEM_NODE& List) {
  const MenuRows Rows = *reinterpret_cast<const MenuRows*>(List.Definition.Data.Argument);
  return ListContent({Rows.begin(), Rows.end()});
}

void OnMenuRow(ITEM_NODE&, const ItemValue& Row) {
  gChosenRow = Row.AsNumber();
  EndModalTree();
}

std::optional<UINTN> RunMenu(ItemScreen& Menu, NodeId ListId, MenuRows Rows) {
  STATIC_ITEM_DATA& List = Menu[ListId].Definition.Data;
  List.Source = FillMenuList;
  List.Handler = OnMenuRow;
  List.Argument = reinterpret_cast<UINTN>(&Rows);
  RunModalTree(*Menu.Root());
  Menu.Destroy();
  return std::exchange(gChosenRow, std::nullopt);
}

// The legend pushes down what lies below it.
void MakeRoomForLegend(ItemScreen& Menu, std::u16string_view Legend) {
  const int Lines = Legend.empty() ? 0 : 1 + std::count(Legend.begin(), Legend.end(), u'\n');
  const int Room = std::min(Lines, Layout::kMaxLegendLines) * Layout::kLegendLineHeight;
  for (const STYLE_TEMPLATE_ENTRY& Entry : Layout::kStyle) {
    if (Entry.Key == Layout::Band)
      Menu[Entry.Key].SetProperty({PropertyId::Height, Entry.Box.Height + Room});
    else if (Entry.Key > Layout::Legend)
      Menu[Entry.Key].SetProperty({PropertyId::Y, Entry.Box.Y + Room});
  }
}

void BuildPopupMenu(ItemScreen& Menu, std::u16string_view Title, std::u16string_view Legend) {
  Menu.Build<Layout>();
  if (!Title.empty())
    Menu[Layout::Title].SetText(Title);
  Menu[Layout::Legend].SetText(Legend);
  MakeRoomForLegend(Menu, Legend);
}

}  // namespace

std::optional<UINTN> RunPopupMenu(std::u16string_view Title, std::u16string_view Legend, MenuRows Rows) {
  if (Rows.empty()) {
    MessageBoxIds(STR_ERROR, STR_NOTHING_TO_CHOOSE);
    return std::nullopt;
  }
  ItemScreen Menu;  // of its own, since a screen capture may ask for a drive over another menu
  BuildPopupMenu(Menu, Title, Legend);
  return RunMenu(Menu, Layout::List, Rows);
}

std::optional<UINTN> RunDevicePopup(UINT16 Icon, UINT16 Title, MenuRows Rows) {
  ItemScreen Popup;
  Popup.Build<DevicePopupLayout>();
  Popup[DevicePopupLayout::Icon].SetProperty({PropertyId::ImageIdNormal, Icon});
  Popup[DevicePopupLayout::Title].SetText(Title);
  return RunMenu(Popup, DevicePopupLayout::List, Rows);
}
