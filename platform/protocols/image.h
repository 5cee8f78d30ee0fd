// The board's store of encoded pictures, grouped in packages and numbered within each.
#pragma once

#include "platform/uefi/types.h"

inline constexpr EFI_GUID kSetupImagePackageGuid = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

// The data that a read hands out belongs to the package, and lasts until the package is released.
struct IMAGE_PACKAGE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

  void* Reserved[16];
  EFI_STATUS (*LoadPackage)(const EFI_GUID* Package);
  EFI_STATUS (*ReadImage)(const EFI_GUID* Package, UINT16 Id, const UINT8** Data, UINTN* Size);
  EFI_STATUS (*ReleasePackage)(const EFI_GUID* Package);
  // Id names frame number Index of an animation of FrameCount frames.
  EFI_STATUS(*ReadFrame)
  (const EFI_GUID* Package, UINT16 Id, UINTN FrameCount, UINTN Index, const UINT8** Data, UINTN* Size);
};
static_assert(sizeof(IMAGE_PACKAGE_PROTOCOL) == 20 * sizeof(void*));
