// PNG decoding, for every colour type and depth.
#pragma once

#include <cstdint>
#include <span>

#include "platform/raster/bitmap.h"

namespace raster {

bool HasPngSignature(std::span<const uint8_t> Data);

// Empty when the data is malformed, or the picture is wider or taller than MaxSide.
Bitmap DecodePng(std::span<const uint8_t> Data, int MaxSide = Bitmap::kMaxSide);

}  // namespace raster
