// The compatibility support module, which boots operating systems that expect a PC BIOS.
#pragma once

#include "platform/uefi/device_path.h"

enum BBS_DEVICE_TYPE : UINT16 {
  BBS_FLOPPY = 1,
  BBS_HARDDISK = 2,
  BBS_CDROM = 3,
  BBS_PCMCIA = 4,
  BBS_USB = 5,
  BBS_EMBED_NETWORK = 6,
  BBS_BEV_DEVICE = 0x80,
};

// Boot priorities count up from 0, which boots first. These four stand apart.
inline constexpr UINT16 BBS_DO_NOT_BOOT_FROM = 0xFFFC;
inline constexpr UINT16 BBS_LOWEST_PRIORITY = 0xFFFD;
inline constexpr UINT16 BBS_UNPRIORITIZED_ENTRY = 0xFFFE;
inline constexpr UINT16 BBS_IGNORE_ENTRY = 0xFFFF;

#pragma pack(push, 1)

// One bootable device.
struct BBS_TABLE {
  UINT16 BootPriority;
  UINT32 Bus;
  UINT32 Device;
  UINT32 Function;
  UINT8 Reserved0[6];
  UINT16 DeviceType;
  UINT8 Reserved1[6];
  UINT16 DescStringOffset;
  UINT16 DescStringSegment;
  UINT8 Reserved2[20];
  UINT8 AssignedDriveNumber;
  UINT8 Reserved3[8];
  EFI_HANDLE Handle;  // in the two words that are left to the implementation
};
static_assert(offsetof(BBS_TABLE, AssignedDriveNumber) == 52 && sizeof(BBS_TABLE) == 69);

// One IDE channel.
struct HDD_INFO {
  UINT8 Reserved[21];
  UINT16 IdentifyDrive[2][256];  // master and slave
};
static_assert(sizeof(HDD_INFO) == 1045);

// Names a drive that a legacy option ROM serves.
struct LEGACY_DRIVE_DEVICE_PATH {
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{BBS_DEVICE_PATH, 0x09, 8};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  UINT8 Bus;
  UINT8 Device;
  UINT8 Function;
  UINT8 DriveNumber;
};

#pragma pack(pop)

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
