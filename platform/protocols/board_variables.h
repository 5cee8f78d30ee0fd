// The smaller settings variables that the product shares with the board.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

inline constexpr EFI_GUID kOverclockVariableGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;
inline constexpr CHAR16 kOverclockVariableName[] = u"VARSTORE_OCMR_SETTINGS_NAME";

inline constexpr EFI_GUID kNetworkStackVariableGuid = "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid;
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
