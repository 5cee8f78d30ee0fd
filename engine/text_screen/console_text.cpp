#include "engine/text_screen/console_text.h"

#include <algorithm>

#include "engine/support/hii_strings.h"
#include "engine/support/strings.h"
#include "engine/text_screen/text_output.h"

namespace {

constexpr CHAR16 kLastAscii = 0x7F;
// From here on the codes are the narrow and wide markers, which have no glyphs.
constexpr CHAR16 kFirstMarker = 0xFFF0;

bool HasGlyph(CHAR16 Character) {
  if (Character <= kLastAscii || Character >= kFirstMarker || gHiiFont == nullptr)
    return true;
  PoolPtr<EFI_IMAGE_OUTPUT> Glyph;
  // A missing glyph is only a warning.
  const EFI_STATUS Status = gHiiFont->GetGlyph(gHiiFont, Character, nullptr, Glyph.Receive(), nullptr);
  const PoolPtr<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Bitmap(Glyph ? Glyph->Image.Bitmap : nullptr);
  return Status == EFI_SUCCESS;
}

}  // namespace

std::u16string GetConsoleText(EFI_HII_HANDLE Handle, EFI_STRING_ID Id) {
  if (Id == 0 || Id == kInvalidStringId)
    return {};
  std::u16string Text = GetHiiText(Handle, Id);
  if (std::all_of(Text.begin(), Text.end(), HasGlyph))
    return Text;
  const PoolString English = GetHiiString(Handle, Id, u"en-US");
  return ToConsoleText(English ? TextView(English.get()) : Text);
}

std::u16string GetConsoleText(EFI_STRING_ID Id) {
  return GetConsoleText(kOwnHiiHandle, Id);
}

std::u16string ToConsoleText(std::u16string_view Text) {
  std::u16string Legible;
  for (const CHAR16 Character : Text)
    Legible += HasGlyph(Character) ? Character : u'?';
  return Legible;
}

std::u16string ShortenText(std::u16string_view Text, UINTN Width) {
  if (MeasureText(Text) <= Width)
    return std::u16string(Text);
  const UINTN Dots = std::min<UINTN>(Width, 3);
  return std::u16string(Text.substr(0, FitTextToWidth(Text, Width - Dots))).append(Dots, u'.');
}

UINTN MeasureTextLines(std::u16string_view Text) {
  UINTN Widest = 0;
  for (const std::u16string& Line : WrapText(Text, ~UINTN{0}))
    Widest = std::max(Widest, MeasureText(Line));
  return Widest;
}
