// The compatibility support module, which boots operating systems that expect a PC BIOS.
#pragma once

#include "platform/uefi/device_path.h"

struct BBS_TABLE;
struct HDD_INFO;

// The members after GetBbsInfo are left out.
struct EFI_LEGACY_BIOS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;
  using Self = EFI_LEGACY_BIOS_PROTOCOL;

  void* Int86;
  void* FarCall86;
  void* CheckPciRom;
  void* InstallPciRom;
  // The path begins with a BBS node.
  EFI_STATUS(*LegacyBoot)
  (Self*, const EFI_DEVICE_PATH_PROTOCOL* Path, UINT32 LoadOptionsSize, const void* LoadOptions);
  void* UpdateKeyboardLedStatus;
  EFI_STATUS (*GetBbsInfo)(Self*, UINT16* HddCount, HDD_INFO** Hdds, UINT16* BbsCount, BBS_TABLE** Table);
};
