#include <optional>

#include "engine/support/hii_strings.h"
#include "engine/support/strings.h"

namespace {

// The pixel width of every UTF-16 code's glyph; 0 while unknown.
constexpr UINTN kCharacterCount = 0x10000;
PoolBuffer gGlyphWidthCache;

// Nothing when the font fails.
std::optional<UINT8> AskFontForWidth(CHAR16 Character) {
  if (gHiiFont == nullptr && EFI_ERROR(LocateHiiProtocols()))
    return std::nullopt;
  PoolPtr<EFI_IMAGE_OUTPUT> Glyph;
  if (EFI_ERROR(gHiiFont->GetGlyph(gHiiFont, Character, nullptr, Glyph.Receive(), nullptr)))
    return std::nullopt;
  if (!Glyph)
    return Character != u' ' ? AskFontForWidth(u' ') : std::nullopt;
  const PoolPtr<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Bitmap(Glyph->Image.Bitmap);
  return static_cast<UINT8>(Glyph->Width);
}

}  // namespace

UINTN GetStringCells(std::u16string_view Text) {
  if (!gGlyphWidthCache && !gGlyphWidthCache.Resize(kCharacterCount))
    return 0;
  UINTN Pixels = 0;
  for (const CHAR16 Character : Text) {
    UINT8& Width = gGlyphWidthCache[Character];
    if (Width == 0) {
      const std::optional<UINT8> Measured = AskFontForWidth(Character);
      if (!Measured)
        break;
      Width = *Measured;
    }
    Pixels += Width;
  }
  return Pixels / EFI_GLYPH_WIDTH;
}

UINTN GetStringDisplayWidth(const CHAR16* Text) {
  return GetStringCells(TextView(Text)) * EFI_GLYPH_HEIGHT;
}

void FreeGlyphWidthCache() {
  gGlyphWidthCache.reset();
}
