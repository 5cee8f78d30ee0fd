// The one driver that is placed among OVMF's own. It hands the board volume to the DXE core, which then starts the
// drivers in it.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// The lower half of the flash chip, as the processor sees it.
inline constexpr UINTN kBoardVolumeAddress = 0xFF800000;
inline constexpr UINTN kBoardVolumeSize = 0x400000;

EFI_STATUS LoadBoardVolume();

}  // namespace board
