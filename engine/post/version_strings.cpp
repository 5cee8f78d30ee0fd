#include "engine/post/version_strings.h"

#include "build_settings.h"
#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"
#include "engine/support/print.h"
#include "platform/firmware_version.h"
#include "string_ids.h"

namespace {

// The lines print all their numbers in hexadecimal, so each digit is a nibble.
constexpr UINT16 kMajorVersion = 0x1;
constexpr UINT16 kMinorVersion = 0x00;

constexpr UINT16 DigitsToNibbles(std::string_view Digits) {
  UINT16 Value = 0;
  for (const char Digit : Digits)
    Value = Value << 4 | (Digit - '0');
  return Value;
}

constexpr std::string_view kDate = kFirmwareDate;
constexpr UINT16 kYear = DigitsToNibbles(kDate.substr(kDate.rfind('/') + 1));

template <typename... Types>
bool FillIn(EFI_STRING_ID Id, const LANGUAGE_ENTRY& Language, Types... Numbers) {
  const PoolString Format = GetHiiString(gHiiHandle, Id, Language.WideCode);
  if (Format)
    SetHiiString(gHiiHandle, Id, Language.WideCode, FormatText(Format.get(), Numbers...).c_str());
  return Format != nullptr;
}

}  // namespace

void SetVersionStrings() {
  for (const LANGUAGE_ENTRY& Language : gLanguageTable) {
    if (!FillIn(STR_VERSION_LINE, Language, kMajorVersion, kMinorVersion, DigitsToNibbles(GetFirmwareVersion()),
                kYear) ||
        !FillIn(STR_TITLE_LINE, Language, kYear))
      return;
  }
}
