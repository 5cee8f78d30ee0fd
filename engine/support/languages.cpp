#include "engine/support/languages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/support/hii_strings.h"
#include "engine/support/strings.h"
#include "engine/support/variables.h"
#include "string_ids.h"

CHAR8 gCurrentLanguage[kLanguageCodeSize];
LanguageTable gLanguageTable;

namespace {

// What the entries of gLanguageTable point into.
struct LANGUAGE_TEXTS {
  std::string Code;
  std::u16string WideCode;
  std::u16string DisplayName;
};

std::string gPlatformLanguage;
std::string gLoadedLanguageList;
std::vector<LANGUAGE_TEXTS> gLanguageTexts;
std::vector<LANGUAGE_ENTRY> gLanguageEntries;

std::string ReadAsciiVariable(const CHAR16* Name) {
  const PoolBuffer Value = ReadVariableAlloc(Name, EFI_GLOBAL_VARIABLE);
  return {Value.begin(), std::find(Value.begin(), Value.end(), 0)};
}

// The first entry that begins with the wanted code, or else the last that begins with its primary code.
std::string_view MatchLanguage(std::string_view Supported, std::string_view Wanted) {
  const std::string_view Primary = Wanted.substr(0, Wanted.find('-'));
  std::string_view PartialMatch;
  while (!Supported.empty() && !Primary.empty()) {
    const std::string_view Entry = TakeLanguage(Supported);
    if (Entry.starts_with(Wanted))
      return Entry;
    if (Entry.starts_with(Primary))
      PartialMatch = Entry;
  }
  return PartialMatch;
}

LANGUAGE_TEXTS DescribeLanguage(std::string_view Code) {
  LANGUAGE_TEXTS Texts = {std::string(Code), {Code.begin(), Code.end()}, {}};
  const PoolString Name = GetHiiString(kOwnHiiHandle, STR_LANGUAGE_NAME, Texts.WideCode.c_str());
  Texts.DisplayName = Name ? Name.get() : Texts.WideCode;
  return Texts;
}

}  // namespace

void SetCurrentLanguage(std::string_view Code) {
  WriteLaterLanguages();
  const UINTN Length = std::min(Code.size(), kLanguageCodeSize - 1);
  std::char_traits<CHAR8>::move(gCurrentLanguage, Code.data(), Length);
  std::fill(gCurrentLanguage + Length, std::end(gCurrentLanguage), '\0');
}

const CHAR8* GetPlatformLanguage(bool Reread) {
  if (Reread || gPlatformLanguage.empty())
    gPlatformLanguage = ReadAsciiVariable(u"PlatformLang");
  if (gPlatformLanguage.empty())
    gPlatformLanguage = kDefaultLanguage;
  return gPlatformLanguage.c_str();
}

std::string_view TakeLanguage(std::string_view& List) {
  const std::string_view Code = List.substr(0, List.find(';'));
  List.remove_prefix(std::min(Code.size() + 1, List.size()));
  return Code;
}

std::string_view MatchBestLanguage(std::string_view Supported, std::initializer_list<std::string_view> Wanted) {
  for (std::string_view Candidate : Wanted) {
    if (const std::string_view Match = MatchLanguage(Supported, TakeLanguage(Candidate)); !Match.empty())
      return Match;
  }
  return {};
}

void LoadLanguageTable() {
  std::string Languages = ReadAsciiVariable(u"PlatformLangCodes");
  if (Languages.empty())
    Languages = GetPlatformLanguage(true);
  if (Languages == gLoadedLanguageList)
    return;
  gLoadedLanguageList = Languages;

  gLanguageTexts.clear();
  for (std::string_view Rest = Languages; !Rest.empty();) {
    if (const std::string_view Code = TakeLanguage(Rest); !Code.empty())
      gLanguageTexts.push_back(DescribeLanguage(Code));
  }
  gLanguageEntries.clear();
  for (LANGUAGE_TEXTS& Texts : gLanguageTexts)
    gLanguageEntries.push_back({Texts.Code.data(), Texts.WideCode.data(), Texts.DisplayName.data(), 0});
  gLanguageTable = {gLanguageEntries.data(), gLanguageEntries.size()};
}

namespace {

const BUILT_LANGUAGE_NAME* FindBuiltName(const LANGUAGE_ENTRY& Language) {
  for (const BUILT_LANGUAGE_NAME& Built : kBuiltLanguageNames) {
    if (std::string_view(Built.Code) == Language.Code)
      return &Built;
  }
  return nullptr;
}

}  // namespace

bool HasBuiltNameString(const LANGUAGE_ENTRY& Language) {
  const BUILT_LANGUAGE_NAME* Built = FindBuiltName(Language);
  return Built && Language.DisplayNameId == Built->Id;
}

EFI_STRING_ID FindBuiltNameString(const LANGUAGE_ENTRY& Language) {
  if (const BUILT_LANGUAGE_NAME* Built = FindBuiltName(Language)) {
    // Another package, such as a test's, need not have the id.
    const PoolString Held = GetHiiString(kOwnHiiHandle, Built->Id, Language.WideCode);
    return Held && TextView(Held.get()) == TextView(Language.DisplayName) ? Built->Id : 0;
  }
  return 0;
}

void AddLanguageNameStrings() {
  for (LANGUAGE_ENTRY& Language : gLanguageTable) {
    if (Language.DisplayNameId == 0)
      Language.DisplayNameId = FindBuiltNameString(Language);
    if (Language.DisplayNameId != 0)
      continue;
    if (const EFI_STRING_ID Id = AddHiiStringAllLanguages(gHiiHandle, Language.DisplayName); Id != kInvalidStringId)
      Language.DisplayNameId = Id;
  }
}
