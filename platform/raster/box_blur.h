// Softens a whole picture, such as the screen behind a dialog.
#pragma once

#include "platform/raster/bitmap.h"

namespace raster {

// Averages each pixel with those up to Radius (at most 127) away, across and then down, rounding down each time and
// repeating the edges. Every pixel ends opaque. Without working memory the picture is left as it was.
void BoxBlur(Bitmap& Image, int Radius);

}  // namespace raster
