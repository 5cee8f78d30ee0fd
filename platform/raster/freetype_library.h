// The one FreeType instance behind typefaces and the path rasteriser.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace raster {

// Null when FreeType cannot start, which its functions then report as an error.
inline FT_Library FreeTypeLibrary() {
  static FT_Library Library = nullptr;
  if (Library == nullptr)
    FT_Init_FreeType(&Library);
  return Library;
}

}  // namespace raster
