// The kit's inner loops: source-over blending of runs of pixels. All of them round alike.
#pragma once

#include "platform/raster/colour.h"

namespace raster {

void FillRow(Pixel* Target, Pixel Value, int Count);
void BlendColourRow(Pixel* Target, Pixel Value, int Count);
void BlendRow(Pixel* Target, const Pixel* Source, int Count, uint8_t Alpha);
void BlendMaskedRow(Pixel* Target, const Pixel* Source, const uint8_t* Coverage, int Count);
// The same as BlendMaskedRow with every source pixel Value, as text and shapes in one colour are.
void BlendMaskedColourRow(Pixel* Target, Pixel Value, const uint8_t* Coverage, int Count);

}  // namespace raster
