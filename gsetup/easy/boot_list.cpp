#include "gsetup/easy/boot_list.h"

#include <algorithm>

#include "engine/boot/boot_options.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/easy/edited_boot_order.h"
#include "image_ids.h"
#include "toolkit/containers/reorder_list_container.h"

namespace {

ITEM_CONTENT GetRowOrder(const ITEM_NODE& List) {
  std::vector<UINT16> Numbers;
  for (const auto& Row : List.Children)
    Numbers.push_back(static_cast<UINT16>(Row->Definition.Data.Argument));
  return OrderContent(Numbers);
}

void OnRowDropped(ITEM_NODE& List, const ItemValue& Value) {
  const std::span<const UINT16> Numbers = Value.AsOrder();
  ReorderShownBootOptions(Numbers);

  // The nodes follow their widgets, since the list's value and the focus order are taken from them.
  const auto PlaceOf = [Numbers](const std::unique_ptr<ITEM_NODE>& Row) {
    return std::find(Numbers.begin(), Numbers.end(), Row->Definition.Data.Argument);
  };
  std::sort(List.Children.begin(), List.Children.end(),
            [&](const auto& First, const auto& Second) { return PlaceOf(First) < PlaceOf(Second); });
}

}  // namespace

BOOT_DEVICE_CLASS ClassifyBootDevice(UINT16 OptionNumber) {
  using enum BOOT_DEVICE_CLASS;
  const BOOT_OPTION_RECORD* Option = FindBootOption(OptionNumber);
  const EFI_DEVICE_PATH_PROTOCOL* Node = Option ? Option->DevicePath() : nullptr;
  if (!Node)
    return Other;
  if (const auto* Legacy = Node->As<BBS_BBS_DEVICE_PATH>()) {
    // These classes have the numbers of the BBS device types.
    for (const BOOT_DEVICE_CLASS Class : {Floppy, CdRom, Usb}) {
      if (Legacy->DeviceType == static_cast<UINT16>(Class))
        return Class;
    }
  }
  return Node->Is(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP) ? CdRom : Other;
}

UINT16 GetBootDeviceIcon(UINT16 OptionNumber) {
  switch (ClassifyBootDevice(OptionNumber)) {
    case BOOT_DEVICE_CLASS::Floppy: return kImageBootFloppy;
    case BOOT_DEVICE_CLASS::CdRom: return kImageBootDisc;
    case BOOT_DEVICE_CLASS::Usb: return kImageBootStick;
    default: return kImageBootDrive;
  }
}

void FillBootList(ItemScreen& Screen, NodeId ListId, NodeId RowKey) {
  ITEM_NODE& List = Screen[ListId];
  RemoveChildNodes(List);
  for (const UINT16 Number : GetShownBootOptions()) {
    ITEM_NODE& Row = Screen.Append(List, {.Kind = ITEM_WIDGET_KIND::Button, .Key = RowKey, .Argument = Number});
    Row.SetText(GetBootOptionName(*FindBootOption(Number)));
    Row.SetProperty({PropertyId::IconIdNormal, GetBootDeviceIcon(Number)});
  }

  List.Definition.Data.Source = GetRowOrder;
  List.Definition.Data.Handler = OnRowDropped;
  List.Definition.Shown.reset();  // the new rows need their ids even when the order is the old one
  RefreshSubtree(List);
  if (auto* Widget = List.WidgetAs<CReorderListContainer>())
    Widget->CommitMove();
}
