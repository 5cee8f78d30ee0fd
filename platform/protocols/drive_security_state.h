// "IDESecDev": how many drives support passwords, and the state of the one whose setup page is open.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

inline constexpr EFI_GUID kDriveSecurityStateGuid = "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid;
inline constexpr CHAR16 kDriveSecurityStateName[] = u"IDESecDev";

#pragma pack(push, 1)

// The fields from Supported to MasterPasswordUsable are 0 or 1.
struct DRIVE_SECURITY_STATE {
  UINT16 DriveCount;
  UINT16 Supported;
  UINT16 Enabled;
  UINT16 Locked;
  UINT16 Frozen;
  UINT16 UserPasswordSet;
  UINT16 MasterPasswordSet;
  UINT16 MasterPasswordUsable;
  CHAR16 UserPassword[32];
  CHAR16 MasterPassword[32];
};

#pragma pack(pop)

static_assert(offsetof(DRIVE_SECURITY_STATE, UserPassword) == 16);
static_assert(sizeof(DRIVE_SECURITY_STATE) == 144);
