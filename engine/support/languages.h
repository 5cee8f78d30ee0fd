// Language codes (ASCII, RFC 4646), the current language and the table of the platform's languages.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/protocols/post_screen_override.h"

inline constexpr const CHAR8* kDefaultLanguage = "en-US";

// The language of GetHiiString when it is given none. Empty until first needed.
inline constexpr UINTN kLanguageCodeSize = 40;
extern CHAR8 gCurrentLanguage[kLanguageCodeSize];
// A code that is too long is cut.
void SetCurrentLanguage(std::string_view Code);

// "PlatformLang", or the default language without it. Valid until the next re-read.
const CHAR8* GetPlatformLanguage(bool Reread = false);

// Takes the first code off a ';'-separated list.
std::string_view TakeLanguage(std::string_view& List);

// The entry of the ';'-separated list that suits the first wanted language that any suits. Empty when none does.
std::string_view MatchBestLanguage(std::string_view Supported, std::initializer_list<std::string_view> Wanted);

// The languages of "PlatformLangCodes", in its order. The entries stay valid until the platform changes that list.
class LanguageTable {
 public:
  LANGUAGE_ENTRY* begin() const { return Entries; }
  LANGUAGE_ENTRY* end() const { return Entries + Count; }
  LANGUAGE_ENTRY& operator[](UINTN Index) const { return Entries[Index]; }
  UINTN size() const { return Count; }
  bool empty() const { return Count == 0; }

  // The post-screen override is handed the addresses of these two.
  LANGUAGE_ENTRY* Entries = nullptr;
  UINTN Count = 0;
};

extern LanguageTable gLanguageTable;
// Builds the table. Its names get no HII strings yet (DisplayNameId 0): each string written makes the database rewrite
// the package of every language, which costs a boot that shows no language list a good part of its time in the driver.
void LoadLanguageTable();
// Gives each name of the table that has none an HII string in every language, for those who look the names up by id.
void AddLanguageNameStrings();
// The driver's own package holds the name of each of its languages in all of them: that id, or 0.
EFI_STRING_ID FindBuiltNameString(const LANGUAGE_ENTRY& Language);
// Whether the entry's name is that string, which needs no writing.
bool HasBuiltNameString(const LANGUAGE_ENTRY& Language);
