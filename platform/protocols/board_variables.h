// The smaller settings variables that the product shares with the board.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

inline constexpr EFI_GUID kOverclockVariableGuid = {
    0xC05FBA7D, 0x7A92, 0x49E0, {0xBC, 0xEE, 0x23, 0x3B, 0x14, 0xDC, 0xA8, 0x03}};
inline constexpr CHAR16 kOverclockVariableName[] = u"VARSTORE_OCMR_SETTINGS_NAME";

inline constexpr EFI_GUID kNetworkStackVariableGuid = {
    0xD1405D16, 0x7AFC, 0x4695, {0xBB, 0x12, 0x41, 0x45, 0x9D, 0x36, 0x95, 0xA2}};
inline constexpr CHAR16 kNetworkStackVariableName[] = u"NetworkStackVar";

#pragma pack(push, 1)

// The start of the overclocking store. The board appends its own settings.
struct OVERCLOCK_VARIABLE {
  UINT8 BoardArea0[8];
  UINT8 PerformanceBoost;
  UINT8 BoardArea1[4];
  UINT8 PowerSaving;
};

struct NETWORK_STACK_VARIABLE {
  UINT8 Enable;
  UINT8 Ipv4Pxe;
  UINT8 Ipv6Pxe;
  UINT8 PxeWaitSeconds;
  UINT8 MediaDetectCount;
  UINT8 Reserved[3];
};

#pragma pack(pop)

static_assert(offsetof(OVERCLOCK_VARIABLE, PerformanceBoost) == 8);
static_assert(offsetof(OVERCLOCK_VARIABLE, PowerSaving) == 13);
static_assert(sizeof(NETWORK_STACK_VARIABLE) == 8);
