// A platform's SATA controller driver, as far as it is used to send a drive a command.
#pragma once

#include "platform/uefi/types.h"

#pragma pack(push, 1)

// Points at the Link of the next device; null after the last.
struct DRIVE_LINK {
  DRIVE_LINK* Next;
};

struct DRIVE_CONTROLLER_DEVICE {
  static constexpr UINT16 kAbsent = 0xFFFF;
  static constexpr UINT8 kPreservesSettings = 0x40;

  UINT8 Reserved0[187];
  UINT16 SataCapabilities;
  UINT8 Reserved1[2];
  UINT8 SataFeatures;
  UINT8 Reserved2[99];
  UINT16 SecurityStatus;
  UINT8 Reserved3[627];
  DRIVE_LINK Link;
};
static_assert(offsetof(DRIVE_CONTROLLER_DEVICE, SataFeatures) == 191);
static_assert(offsetof(DRIVE_CONTROLLER_DEVICE, SecurityStatus) == 291);
static_assert(offsetof(DRIVE_CONTROLLER_DEVICE, Link) == 920);

struct DRIVE_COMMAND {
  UINT8 Reserved0[12];
  UINT8 Feature;
  UINT8 Reserved1;
  UINT16 Count;
  UINT8 Reserved2[7];
  UINT8 Command;
  UINT8 Reserved3[25];
};
static_assert(offsetof(DRIVE_COMMAND, Command) == 23 && sizeof(DRIVE_COMMAND) == 49);

#pragma pack(pop)

struct DRIVE_CONTROLLER_PROTOCOL {
  static constexpr EFI_GUID kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  UINT8 Reserved0[88];
  DRIVE_LINK* FirstDevice;
  UINT8 Reserved1[80];
  EFI_STATUS (*IssueCommand)(DRIVE_CONTROLLER_DEVICE* Device, DRIVE_COMMAND Command);
};
static_assert(offsetof(DRIVE_CONTROLLER_PROTOCOL, IssueCommand) == 176);
