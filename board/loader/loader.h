// The one driver that is placed among OVMF's own. It hands the board volume to the DXE core, which then starts the
// drivers in it.
//
// An update rewrites the board volume and writes its header last, so a volume with a sound header is whole. When the
// power failed during an update, the header is missing, and the loader starts the recovery copy instead: the board
// volume as it was built, kept in a file of the platform's own code volume, which no update writes. The copy is
// looked for in that volume alone, since the variable store before it holds whatever an operating system wrote, and it
// runs only when it has the digest that the build put into the loader's own file.
#pragma once

#include <optional>

#include "platform/sha256.h"
#include "platform/uefi/types.h"
#include "platform/volume_header.h"
#include "update/image/image_walker.h"

namespace board {

// The lower half of the flash chip, as the processor sees it.
inline constexpr UINTN kBoardVolumeAddress = 0xFF800000;
inline constexpr UINTN kBoardVolumeSize = 0x400000;
// The upper half: the variable store, then OVMF's code.
inline constexpr UINTN kPlatformAddress = kBoardVolumeAddress + kBoardVolumeSize;
inline constexpr UINTN kPlatformSize = 0x400000;
inline constexpr UINTN kVariableStoreSize = 0x84000;
inline constexpr UINTN kFlashSize = kBoardVolumeSize + kPlatformSize;

// A raw section of this file, in OVMF's code volume, holds the recovery copy.
inline constexpr EFI_GUID kRecoveryCopyFile = "3C1F9A7E-5B0D-4E62-A8C4-71D2E6F0B593"_guid;
// The loader's own file has a freeform section with this tag: the SHA-256 digest of the recovery copy.
inline constexpr EFI_GUID kRecoveryCopyDigestTag = "6A0E5C3B-2F84-4D91-B7A6-1E9C08D4F253"_guid;
// Installed with no interface when the recovery copy runs.
inline constexpr EFI_GUID kRecoveryCopyRunning = "9E4B2D61-7A35-4C0F-B18E-5D6A3F2C0E47"_guid;

struct CHOSEN_VOLUME {
  ByteSpan Volume;
  bool IsRecoveryCopy;
};

// Of the whole chip's bytes: the board volume when its header is sound, else the recovery copy when OVMF's code
// volume holds one with that digest, else nothing. The copy may point into the walker.
std::optional<CHOSEN_VOLUME> ChooseVolume(ImageWalker& Walker, ByteSpan Flash, const SHA256_DIGEST& CopyDigest);

EFI_STATUS LoadBoardVolume();

}  // namespace board
