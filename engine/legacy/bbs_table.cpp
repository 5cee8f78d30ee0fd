#include "engine/legacy/bbs_table.h"

#include "engine/legacy/legacy_order.h"
#include "engine/support/device_paths.h"

const EFI_DEVICE_PATH_PROTOCOL* BBS_INFO::Path(UINT16 Index) const {
  const BBS_TABLE* Entry = Device(Index);
  return Entry != nullptr && Entry->Handle != nullptr ? DevicePathOfHandle(Entry->Handle) : nullptr;
}

EFI_LEGACY_BIOS_PROTOCOL* LocateLegacyBios() {
  return LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>();
}

std::optional<BBS_INFO> ReadBbsInfo() {
  EFI_LEGACY_BIOS_PROTOCOL* Bios = LocateLegacyBios();
  UINT16 ChannelCount = 0;
  UINT16 DeviceCount = 0;
  HDD_INFO* Channels = nullptr;
  BBS_TABLE* Devices = nullptr;
  if (Bios == nullptr || EFI_ERROR(Bios->GetBbsInfo(Bios, &ChannelCount, &Channels, &DeviceCount, &Devices)))
    return std::nullopt;
  return BBS_INFO{{Devices, DeviceCount}, {Channels, ChannelCount}};
}

UINT16 GetBbsDeviceType(const BOOT_OPTION_RECORD& Option) {
  const auto* Node = Option.DevicePath()->As<BBS_BBS_DEVICE_PATH>();
  return Node != nullptr ? Node->DeviceType : 0;
}

const EFI_DEVICE_PATH_PROTOCOL* GetBbsDevicePath(UINT16 BbsIndex) {
  const std::optional<BBS_INFO> Bbs = ReadBbsInfo();
  return Bbs ? Bbs->Path(BbsIndex) : nullptr;
}
