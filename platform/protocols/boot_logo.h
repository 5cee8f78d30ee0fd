// Where a board puts its logos: raw sections of firmware files (BMP or baseline JPEG), and the badging protocol.
#pragma once

#include "platform/protocols/post_screen.h"

// Shown in quiet boot.
inline constexpr EFI_GUID kQuietBootLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
// Heads the text post screen.
inline constexpr EFI_GUID kPostLogoFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;

// Further images for the quiet-boot screen.
struct EFI_OEM_BADGING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  // Hands out one image per call, in pool memory that the caller frees, and fails after the last. Instance starts at 0.
  EFI_STATUS(*GetImage)
  (EFI_OEM_BADGING_PROTOCOL* This, UINT32* Instance, UINT32* Format, UINT8** Image, UINTN* ImageSize,
   IMAGE_PLACEMENT* Placement, UINTN* X, UINTN* Y);
};
