/*
 * Stands in for the firmware's font protocol without rasterising anything: a string to be drawn is
 * recorded with its position, and a caller that brings no image gets one of the size the text
 * would take. InstallHiiFont publishes the protocol, and StringToImage appends to the list that
 * DrawnTexts returns.
 */
#include "platform/memory.h"
#include "tests/host/rig/hii.h"
#include "tests/host/rig/internal.h"
#include "tests/host/rig/protocols.h"

namespace rig {
namespace {

using Font = const EFI_HII_FONT_PROTOCOL;

constexpr CHAR16 kFirstWideCharacter = 0x2E80;

// Characters from kFirstWideCharacter on take two cells, so 'A' followed by U+4E00 measures three
// times EFI_GLYPH_WIDTH.
UINT16 WidthOf(std::u16string_view Text) {
  UINT16 Width = 0;
  for (const CHAR16 Character : Text)
    Width += Character < kFirstWideCharacter ? EFI_GLYPH_WIDTH : 2 * EFI_GLYPH_WIDTH;
  return Width;
}

EFI_IMAGE_OUTPUT* BlankImage(UINT16 Width) {
  EFI_IMAGE_OUTPUT Image{Width, EFI_GLYPH_HEIGHT};
  // release() leaves the pixels in the pool, because the returned copy of Image still points to
  // them.
  Image.Image.Bitmap = PoolPtr<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>::Allocate(Width * EFI_GLYPH_HEIGHT).release();
  return static_cast<EFI_IMAGE_OUTPUT*>(PoolCopy(BytesOf(Image)));
}

EFI_STATUS StringToImage(Font*, UINT32, const CHAR16* Text, const EFI_FONT_DISPLAY_INFO*, EFI_IMAGE_OUTPUT** Image,
                         UINTN X, UINTN Y, EFI_HII_ROW_INFO** Rows, UINTN* RowCount, UINTN*) {
  const DRAWN_TEXT& Drawn = DrawnTexts().emplace_back(DRAWN_TEXT{Text, X, Y});
  // An image that the caller supplies is left as it is; the text shows up only in DrawnTexts.
  if (!*Image)
    *Image = BlankImage(WidthOf(Text));
  if (Rows)
    *Rows = static_cast<EFI_HII_ROW_INFO*>(
        PoolCopy(BytesOf(EFI_HII_ROW_INFO{0, Drawn.Text.size() - 1, EFI_GLYPH_HEIGHT, WidthOf(Text), 0})));
  if (RowCount)
    *RowCount = 1;
  return EFI_SUCCESS;
}

EFI_STATUS GetGlyph(Font*, CHAR16 Character, const EFI_FONT_DISPLAY_INFO*, EFI_IMAGE_OUTPUT** Image, UINTN*) {
  if (*Image)
    return EFI_INVALID_PARAMETER;
  *Image = BlankImage(WidthOf({&Character, 1}));
  return EFI_SUCCESS;
}

constinit EFI_HII_FONT_PROTOCOL gFont{.StringToImage = StringToImage, .GetGlyph = GetGlyph};

}  // namespace

void InstallHiiFont() {
  Install(&gFont);
}

std::vector<DRAWN_TEXT>& DrawnTexts() {
  return Lasting<std::vector<DRAWN_TEXT>>();
}

}  // namespace rig
