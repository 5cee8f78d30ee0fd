// The system table's configuration tables, and the hand-off blocks that one of them leads to.
#pragma once

#include "platform/uefi/status.h"

inline constexpr EFI_GUID kHobListGuid = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

enum class HOB_TYPE : UINT16 { Handoff = 0x0001, UefiCapsule = 0x000B, EndOfList = 0xFFFF };

struct EFI_HOB_GENERIC_HEADER {
  HOB_TYPE HobType;
  UINT16 HobLength;
  UINT32 Reserved;
};

struct EFI_HOB_UEFI_CAPSULE {
  EFI_HOB_GENERIC_HEADER Header;
  UINT64 BaseAddress;
  UINT64 Length;
};

// Null when there is no such table.
void* FindConfigurationTable(const EFI_GUID& Guid);

// Moves on to the next capsule block after the given one. EFI_NOT_FOUND at the end of the list.
EFI_STATUS GetNextCapsuleHob(const EFI_HOB_GENERIC_HEADER** Hob);
