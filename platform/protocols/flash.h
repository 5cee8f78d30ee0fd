// A flash driver. The platform's own describes the running firmware; the one inside a new image describes that image,
// and is the one that writes it.
#pragma once

#include "platform/uefi/types.h"

// The driver's firmware file, in every image.
inline constexpr EFI_GUID kFlashDriverFileGuid = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

#pragma pack(push, 1)

// An image file may begin with this.
struct UPDATE_CAPSULE_HEADER {
  static constexpr EFI_GUID kGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

  EFI_GUID CapsuleGuid;
  UINT32 HeaderSize;
  UINT32 Flags;
  UINT32 CapsuleImageSize;  // of the whole file
  UINT16 ImageOffset;
};

// The texts are ASCII.
struct FLASH_INFO_BLOCK {
  UINT8 Reserved0[25];
  const CHAR8* VersionStart;
  const CHAR8* VersionEnd;
  UINT8 Reserved1[8];
  const CHAR8* Date;
  UINT8 Reserved2[4];
  UINT32* Flags;
  UINT32* ProgressCounter;  // counts down while the image is written
  const CHAR8* Model;
  const CHAR8* ErrorText;  // of the last failure of Flash
};
static_assert(offsetof(FLASH_INFO_BLOCK, Date) == 49 && offsetof(FLASH_INFO_BLOCK, ErrorText) == 85);

#pragma pack(pop)

struct FLASH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;
  // Returns 0 for success. Image is the whole file, whose volumes the caller has found to lie within it, with
  // sound headers.
  using Operation = INT32 (*)(const void* Image, void (*Progress)(), UINTN Mode);

  UINT64 Reserved;
  FLASH_INFO_BLOCK* Info;
  Operation Flash;
  Operation Check;  // whether the image fits this board
};
