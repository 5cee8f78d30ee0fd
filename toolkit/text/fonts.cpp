#include "toolkit/text/fonts.h"

#include <algorithm>

#include "toolkit/files/embedded_files.h"

namespace {

raster::Typeface* EmbeddedTypeface() {
  static const auto Face = raster::Typeface::FromMemory(FindEmbeddedFile(kEmbeddedFontName));
  return Face.get();
}

}  // namespace

raster::Typeface* SelectTypeface(const std::optional<EFI_GUID>& Key) {
  auto Font = std::find_if(gSetupFonts.begin(), gSetupFonts.end(), [&](const auto& Row) { return Row.Guid == Key; });
  if (Font == gSetupFonts.end())
    Font = gSetupFonts.begin();
  return Font != gSetupFonts.end() && Font->Face ? Font->Face.get() : EmbeddedTypeface();
}
