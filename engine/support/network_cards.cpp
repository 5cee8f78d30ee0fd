#include "engine/support/network_cards.h"

#include "engine/support/device_paths.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "string_ids.h"

std::u16string DescribeNetworkCard(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  constexpr UINTN kEthernetAddressSize = 6;
  constexpr UINT8 kLastEthernetIfType = 1;
  std::u16string Text;
  for (const EFI_DEVICE_PATH_PROTOCOL& Node : DevicePathNodes(Path)) {
    if (const auto* Mac = Node.As<MAC_ADDR_DEVICE_PATH>()) {
      const UINTN Size = Mac->IfType <= kLastEthernetIfType ? kEthernetAddressSize : sizeof(Mac->MacAddress);
      Text.clear();
      for (UINTN Index = 0; Index < Size; ++Index)
        Text += FormatText(Index == 0 ? u"%02X" : u":%02X", Mac->MacAddress[Index]);
    } else if (const auto* Vlan = Node.As<VLAN_DEVICE_PATH>(); Vlan && !Text.empty()) {
      Text = FormatText(GetHiiText(STR_VLAN_ON_DEVICE).c_str(), Text.c_str(), UINT32{Vlan->VlanId});
    }
  }
  return Text;
}
