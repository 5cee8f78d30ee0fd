// A decoded picture in the pixel format of the Graphics Output protocol.
#pragma once

#include "platform/memory.h"
#include "platform/uefi/graphics.h"

struct BLT_IMAGE {
  PoolBuffer Buffer;  // rows from the top, Width pixels each
  UINT32 Width = 0;
  UINT32 Height = 0;

  EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Pixels() const { return Buffer.Elements<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>().data(); }
};

struct IMAGE_SIZE {
  UINT32 Width = 0;
  UINT32 Height = 0;

  bool operator==(const IMAGE_SIZE&) const = default;
};

// Gives Image its size, and a buffer unless it brings one of its own; that one is kept even if it is too small
// (EFI_BUFFER_TOO_SMALL). EFI_UNSUPPORTED for an empty picture or one of 2^30 pixels or more.
EFI_STATUS PrepareBltImage(BLT_IMAGE& Image, IMAGE_SIZE Size);
