// The typefaces that text is drawn in: the board's fonts, and the embedded one that stands in when it has none.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/memory.h"
#include "platform/raster/typeface.h"

struct SETUP_FONT_ENTRY {
  EFI_GUID Guid;
  PoolBuffer Data;
  std::unique_ptr<raster::Typeface> Face;  // reads from Data, and holds the glyph cache
};

// Filled and emptied by the application.
inline std::vector<SETUP_FONT_ENTRY> gSetupFonts;

// The font with that key, or else the first, or else the embedded one. Not to be kept: gSetupFonts may change.
raster::Typeface* SelectTypeface(const std::optional<EFI_GUID>& Key = std::nullopt);
