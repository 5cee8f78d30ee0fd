// The platform's source of random numbers, where it has one.
#pragma once

#include "platform/uefi/types.h"

struct EFI_RNG_PROTOCOL {
  static constexpr EFI_GUID kGuid = "3152BCA5-EADE-433D-862E-C01CDC291F44"_guid;
  using Self = EFI_RNG_PROTOCOL;

  void* GetInfo;
  // A null algorithm takes the platform's default one.
  EFI_STATUS (*GetRNG)(Self*, const EFI_GUID* Algorithm, UINTN ValueLength, UINT8* Value);
};
