// Pictures are told apart by their content: JPEG, PNG, and BMP for everything else.
#pragma once

#include "platform/bytes.h"
#include "platform/raster/bitmap.h"

// Gives an empty bitmap for data that is malformed or unsupported, or for a picture wider or taller than MaxSide.
using ImageDecoder = raster::Bitmap (*)(ByteSpan Data, int MaxSide);

ImageDecoder SelectImageDecoder(ByteSpan Data);

inline raster::Bitmap DecodeImage(ByteSpan Data, int MaxSide = raster::Bitmap::kMaxSide) {
  return SelectImageDecoder(Data)(Data, MaxSide);
}
