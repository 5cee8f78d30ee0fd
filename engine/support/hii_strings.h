// Reading and writing HII strings in the right language, and measuring them in text cells.
#pragma once

#include <string>
#include <string_view>

#include "platform/memory.h"
#include "platform/uefi/hii.h"

// The driver's own package list.
extern EFI_HII_HANDLE gHiiHandle;
// Stands for gHiiHandle in records that are made before it is known.
inline const EFI_HII_HANDLE kOwnHiiHandle = reinterpret_cast<EFI_HII_HANDLE>(~UINTN{0});
inline constexpr EFI_STRING_ID kInvalidStringId = 0xFFFF;

// Valid after LocateHiiProtocols has succeeded, which the module entry insists on.
extern EFI_HII_FONT_PROTOCOL* gHiiFont;
extern EFI_HII_DATABASE_PROTOCOL* gHiiDatabase;
extern EFI_HII_STRING_PROTOCOL* gHiiString;
extern EFI_HII_CONFIG_ROUTING_PROTOCOL* gHiiConfigRouting;
EFI_STATUS LocateHiiProtocols();

// In the given language, else the current one; failing that in the platform's, in English, or in any that has it. Null
// when none has.
PoolString GetHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Language = nullptr);
inline PoolString GetHiiString(EFI_STRING_ID Id) {
  return GetHiiString(kOwnHiiHandle, Id);
}

// While one lasts, each string and each package list's languages are asked of the database once: a page reads the
// same option texts for many questions, and the database walks a whole package for each read. Writing a string, or
// handing control to another driver, which may write its own, forgets what was read.
class HII_READ_SCOPE {
 public:
  HII_READ_SCOPE();
  HII_READ_SCOPE(const HII_READ_SCOPE&) = delete;
  HII_READ_SCOPE& operator=(const HII_READ_SCOPE&) = delete;
  ~HII_READ_SCOPE();
};
void ForgetHiiReads();

// The same in the current language, with an empty text for a missing string.
std::u16string GetHiiText(EFI_HII_HANDLE Handle, EFI_STRING_ID Id);
inline std::u16string GetHiiText(EFI_STRING_ID Id) {
  return GetHiiText(kOwnHiiHandle, Id);
}

// Into the caller's buffer, with the contract of the string protocol's GetString. Size counts bytes.
EFI_STATUS GetHiiStringInLanguage(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, std::string_view Language, UINTN* Size,
                                  CHAR16* Buffer);
// In the platform's language, read afresh.
EFI_STATUS GetHiiStringWithFallback(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, UINTN* Size, CHAR16* Buffer);
// In the first language of the ';'-separated list that has the string.
EFI_STATUS GetStringInLanguages(std::string_view Languages, EFI_HII_HANDLE Handle, EFI_STRING_ID Id, UINTN* Size,
                                CHAR16* Buffer);

// The package list's languages, ';'-separated. Empty on failure.
std::string GetSupportedLanguages(EFI_HII_HANDLE Handle);

// Id 0 makes a new string. Both return the string's id, or kInvalidStringId.
EFI_STRING_ID SetHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Language, const CHAR16* Text);
// Every language that the package list has, up to the first that fails; id 0 makes a new string.
EFI_STRING_ID SetHiiStringInPackageLanguages(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Text);
// Uses every language of the language table that the package list has.
EFI_STRING_ID AddHiiStringAllLanguages(EFI_HII_HANDLE Handle, const CHAR16* Text);
// The same with each language's own text of string FromId of another package list, and Text where that has none.
EFI_STRING_ID AddHiiStringAllLanguages(EFI_HII_HANDLE Handle, const CHAR16* Text, EFI_HII_HANDLE From,
                                       EFI_STRING_ID FromId);

// A package list never gives a string back, so a text is best added to it only once: this is the string that an
// earlier call added with Text, if it still holds Text, else a new one. With From, each language gets its text of
// string FromId there, also where the earlier string of the same English text came from elsewhere.
EFI_STRING_ID HiiStringWithText(EFI_HII_HANDLE Handle, const std::u16string& Text, EFI_HII_HANDLE From = nullptr,
                                EFI_STRING_ID FromId = 0);
// The same, except that a new string gets only the current language's text at once, Text, and the other languages
// theirs before the current language next changes. Each language costs the database a rewrite of its package.
EFI_STRING_ID HiiStringWithTextLater(EFI_HII_HANDLE Handle, const std::u16string& Text, EFI_HII_HANDLE From,
                                     EFI_STRING_ID FromId);
// Writes the other languages of those strings. The current language's change does it first.
void WriteLaterLanguages();

// The cells that a text covers in the HII font; a wide character takes two.
UINTN GetStringCells(std::u16string_view Text);
// The same multiplied by EFI_GLYPH_HEIGHT; 0 for null.
UINTN GetStringDisplayWidth(const CHAR16* Text);
void FreeGlyphWidthCache();
