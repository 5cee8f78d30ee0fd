/*
 * Checks how the engine reads, writes and copies HII strings, picks languages, converts
 * configuration strings and serves variables through its config access protocol. Most string tests
 * start from one package list in French and English and then set PlatformLang or
 * PlatformLangCodes, which must happen before the language is first looked up or the table is
 * loaded. The current language and the language table are shared engine state, and changing the
 * language also completes strings copied earlier. The variable store tests build a routing header
 * whose GUID, name and device path must match what their fixture installed.
 */
#include "engine/support/hii_strings.h"

#include <gtest/gtest.h>

#include "engine/support/config_strings.h"
#include "engine/support/languages.h"
#include "engine/support/strings.h"
#include "engine/support/var_store_access.h"
#include "forms/setup_view.h"
#include "tests/host/rig/firmware.h"

namespace {

// Stored in memory, the first three fields are little-endian, so the bytes simply count up from 01
// to 10. The header in VarStoreAccess spells them in that order.
constexpr EFI_GUID kVendor = "04030201-0605-0807-090A-0B0C0D0E0F10"_guid;
constexpr EFI_GUID kCopies = "14030201-0605-0807-090A-0B0C0D0E0F10"_guid;
constexpr EFI_GUID kElsewhere = "24030201-0605-0807-090A-0B0C0D0E0F10"_guid;

void PutAscii(const CHAR16* Name, const std::string& Text) {
  // The added one stores the terminating null along with the text.
  rig::PutVariable(Name, EFI_GLOBAL_VARIABLE, BytesOfElements(std::span(Text.c_str(), Text.size() + 1)));
}

// Identifier 1 is the language's own name and 2 is the word for yes. Identifier 3 exists only in
// English, which lets a test see a string missing from one language; 4 exists in neither.
EFI_HII_HANDLE AddTwoLanguages(const EFI_GUID& List = kVendor) {
  return rig::AddPackageList(
      rig::PackageList(List, {rig::StringPackage("fr-FR", {u"Français", u"Oui"}),
                              rig::StringPackage("en-US", {u"English", u"Yes", std::u16string(300, u'x')})}));
}

TEST(HiiStrings, FallBackFromLanguageToLanguage) {
  EFI_HII_HANDLE Strings = AddTwoLanguages();
  PutAscii(u"PlatformLang", "fr-FR");
  EXPECT_EQ(GetHiiText(Strings, 2), u"Oui");
  // French has no string 3, so the English one is returned, and all 300 characters must survive.
  EXPECT_EQ(GetHiiText(Strings, 3), std::u16string(300, u'x'));
  // en-GB finds en-US through their common primary language. de-DE has no relative in the list, so
  // the next line gets the platform language, French.
  EXPECT_EQ(TextView(GetHiiString(Strings, 2, u"en-GB").get()), u"Yes");
  EXPECT_EQ(TextView(GetHiiString(Strings, 2, u"de-DE").get()), u"Oui");
  EXPECT_FALSE(GetHiiString(Strings, 4));
  // An empty text counts as missing: once the French string is blanked, reading it gives the
  // English one.
  SetHiiString(Strings, 2, u"fr-FR", u"");
  EXPECT_EQ(GetHiiText(Strings, 2), u"Yes");
}

TEST(HiiStrings, AreEnglishWithoutAPlatformLanguage) {
  // The French package comes first in the list, so English is chosen here by rule and not by
  // position.
  EXPECT_EQ(GetHiiText(AddTwoLanguages(), 2), u"Yes");
}

TEST(HiiStrings, AnOverlongPlatformLanguageIsCut) {
  PutAscii(u"PlatformLang", std::string(200, 'q'));
  EXPECT_EQ(GetHiiText(AddTwoLanguages(), 2), u"Yes");
  // Only 39 of the 200 characters are kept. That tag matches no package, so the text falls back to
  // English.
  EXPECT_EQ(gCurrentLanguage, std::string(39, 'q'));
}

TEST(HiiStrings, ALanguageThatThePackageLacksDoesNotStopTheOthers) {
  // AddLanguageNameStrings takes no list, so gHiiHandle has to point at this one before it is
  // called.
  EFI_HII_HANDLE Strings = gHiiHandle = AddTwoLanguages();
  PutAscii(u"PlatformLangCodes", "ja-JP;fr-FR;de-DE;en-US");
  LoadLanguageTable();
  AddLanguageNameStrings();
  // Two of the four codes have no strings in the package, yet each keeps its entry, so index 1 is
  // still fr-FR.
  ASSERT_EQ(gLanguageTable.size(), 4u);
  EXPECT_EQ(rig::HiiString(Strings, gLanguageTable[1].DisplayNameId, "en-US"), u"Français");

  const EFI_STRING_ID Id = AddHiiStringAllLanguages(Strings, u"New");
  EXPECT_EQ(rig::HiiString(Strings, Id, "fr-FR"), u"New");
  EXPECT_EQ(rig::HiiString(Strings, Id, "en-US"), u"New");
  // Writing for fr-CA lands in fr-FR, the package with the same primary language. de-DE has no
  // such package, so the write below yields kInvalidStringId.
  EXPECT_EQ(SetHiiString(Strings, Id, u"fr-CA", u"Neuf"), Id);
  EXPECT_EQ(rig::HiiString(Strings, Id, "fr-FR"), u"Neuf");
  EXPECT_EQ(SetHiiString(Strings, Id, u"de-DE", u"Neu"), kInvalidStringId);
}

TEST(HiiStrings, ACopyGetsTheOtherLanguagesBeforeTheCurrentOneChanges) {
  PutAscii(u"PlatformLangCodes", "en-US;fr-FR");
  PutAscii(u"PlatformLang", "fr-FR");
  LoadLanguageTable();
  const EFI_HII_HANDLE Source = AddTwoLanguages();
  const EFI_HII_HANDLE Copies = AddTwoLanguages(kCopies);

  // Only the current language, French, is written now. The English text stays empty until the
  // language changes, and asking again for the same text and source returns the same identifier.
  const EFI_STRING_ID Id = HiiStringWithTextLater(Copies, GetHiiText(Source, 2), Source, 2);
  EXPECT_EQ(GetHiiText(Copies, Id), u"Oui");
  EXPECT_EQ(rig::HiiString(Copies, Id, "en-US"), u"");
  EXPECT_EQ(HiiStringWithTextLater(Copies, u"Oui", Source, 2), Id);

  // The change of language fetches the missing English text from the source and leaves the French
  // one as it was.
  SetCurrentLanguage("en-US");
  EXPECT_EQ(rig::HiiString(Copies, Id, "en-US"), u"Yes");
  EXPECT_EQ(rig::HiiString(Copies, Id, "fr-FR"), u"Oui");
  EXPECT_EQ(GetHiiText(Copies, Id), u"Yes");

  // Copied again from elsewhere before the change, a string keeps that source's texts.
  const EFI_STRING_ID Other = HiiStringWithTextLater(Copies, u"Yes", Source, 2);
  const EFI_HII_HANDLE Elsewhere = rig::AddPackageList(rig::PackageList(
      kElsewhere, {rig::StringPackage("fr-FR", {u"Autre", u"Non"}), rig::StringPackage("en-US", {u"Other", u"Yes"})}));
  // Both sources say Yes in English, so the identifier is reused, but the French text now comes
  // from the second source: Non instead of Oui.
  EXPECT_EQ(HiiStringWithTextLater(Copies, u"Yes", Elsewhere, 2), Other);
  SetCurrentLanguage("fr-FR");
  EXPECT_EQ(GetHiiText(Copies, Other), u"Non");
}

TEST(HiiStrings, AReadScopeAsksOnceUntilAStringIsWrittenOrADriverRuns) {
  const EFI_HII_HANDLE Strings = AddTwoLanguages();
  // Writing through the protocol itself bypasses SetHiiString, so the engine gets no sign that the
  // text has changed.
  const auto WriteAsItsDriver = [&](const CHAR16* Text) {
    ASSERT_EQ(gHiiString->SetString(gHiiString, Strings, 2, "en-US", Text, nullptr), EFI_SUCCESS);
  };
  {
    const HII_READ_SCOPE Reads;
    EXPECT_EQ(GetHiiText(Strings, 2), u"Yes");
    WriteAsItsDriver(u"Later");
    EXPECT_EQ(GetHiiText(Strings, 2), u"Yes");
    { const DRIVER_CALL_SCOPE Call; }
    // A driver may have changed any string while it ran, so the call scope that has just closed
    // makes the next read ask the database again.
    EXPECT_EQ(GetHiiText(Strings, 2), u"Later");
    EXPECT_FALSE(GetHiiString(Strings, 4));
    // The engine's own write shows at once, without a driver call in between.
    SetHiiString(Strings, 2, u"en-US", u"Ours");
    EXPECT_EQ(GetHiiText(Strings, 2), u"Ours");
    WriteAsItsDriver(u"After");
  }
  // This read is outside the scope and asks the database again, so it finds the text written just
  // before the scope closed.
  EXPECT_EQ(GetHiiText(Strings, 2), u"After");
}

TEST(Languages, TheBestMatchIsFound) {
  constexpr std::string_view kSupported = "en-US;fr-FR;fr-CA;zh-cht";
  // fr-BE shares only its primary language with both French tags and gets the later one, while a
  // bare fr gets the first. de-DE and the empty tag match nothing, so the second preference, the
  // supported list itself, yields its first entry, en-US.
  const std::pair<const char*, const char*> Cases[] = {{"fr", "fr-FR"},       {"fr-CA", "fr-CA"}, {"fr-BE", "fr-CA"},
                                                       {"zh-Hans", "zh-cht"}, {"de-DE", "en-US"}, {"", "en-US"}};
  for (const auto& [Wanted, Expected] : Cases)
    EXPECT_EQ(MatchBestLanguage(kSupported, {Wanted, kSupported}), Expected) << Wanted;
  // Without that second preference nothing matches, and the result is empty rather than a default.
  EXPECT_EQ(MatchBestLanguage(kSupported, {"de-DE"}), "");
}

TEST(DisplayWidth, CountsWideCharactersTwice) {
  EXPECT_EQ(GetStringDisplayWidth(u""), 0u);
  // A narrow character counts 19, so three make 57; the wide one below counts 2 * 19 = 38.
  EXPECT_EQ(GetStringDisplayWidth(u"abc"), 57u);
  EXPECT_EQ(GetStringDisplayWidth(u"語"), 38u);
}

TEST(ConfigStrings, HaveThreeHexadecimalForms) {
  // Read as one number with the lowest byte first: a12Bc gives BC, 12 and 0A, so the odd digit
  // ends up in the last byte. The next form pairs digits from the left and gives A1, 2B and 0C.
  // Both stop at the ampersand.
  EXPECT_EQ(ConfigHexToBuffer(u"a12Bc&"), (rig::Bytes{0xBC, 0x12, 0x0A}));
  EXPECT_EQ(HexTextToBytes(u"a12Bc&"), (rig::Bytes{0xA1, 0x2B, 0x0C}));
  // Four digits make one character, 004a and 8A9e here; the two left over are dropped.
  EXPECT_EQ(ConfigHexToUnicode(u"004a8A9e00&"), u"J語");
  EXPECT_EQ(BufferToConfigHex(rig::Bytes{0x3C, 0x12}), u"123C");
  EXPECT_EQ(BufferToConfigHexLower(rig::Bytes{0x3C, 0x12}), u"3c12");
  EXPECT_EQ(NameToConfigHex(u"AJ"), u"0041004a");
  // The text ends at the first null, so M and N are not converted.
  EXPECT_EQ(UnicodeToConfigHex(BytesOf(u"JK\0MN")), u"004A004B");
  EXPECT_EQ(StripConfigValues(u"OFFSET=0&WIDTH=1&VALUE=ff&OFFSET=2&WIDTH=1&VALUE=00"),
            u"OFFSET=0&WIDTH=1&OFFSET=2&WIDTH=1");
}

class VarStoreAccess : public testing::Test {
 protected:
  VarStoreAccess() {
    // The header's PATH spells this path byte by byte: a six-byte PCI node, 010106000000, and the
    // end node 7fff0400. Its NAME, 0056, is the letter V.
    rig::DevicePath().Node(PCI_DEVICE_PATH{}).Install();
    rig::PutVariable(u"V", kVendor, rig::Bytes{1, 2, 3}, kStoredBootVariable);
  }

  EFI_STATUS Route(const std::u16string& Elements) {
    const CHAR16* Progress = nullptr;
    // Progress points into a temporary string that is gone after this statement, so only the
    // status is returned.
    return gVarStoreConfigAccess.RouteConfig(&gVarStoreConfigAccess, (mHeader + Elements).c_str(), &Progress);
  }

  std::u16string mHeader = u"GUID=0102030405060708090a0B0c0d0e0f10&NAME=0056&PATH=0101060000007fff0400";
};

TEST_F(VarStoreAccess, ABareHeaderAsksForTheWholeVariable) {
  const CHAR16* Progress = nullptr;
  PoolString Results;
  ASSERT_EQ(gVarStoreConfigAccess.ExtractConfig(&gVarStoreConfigAccess, mHeader.c_str(), &Progress, Results.Receive()),
            EFI_SUCCESS);
  // The value is written as one number, highest byte first, so the stored 1, 2, 3 reads 030201.
  EXPECT_TRUE(TextView(Results.get()).ends_with(u"&VALUE=030201"));
  EXPECT_EQ(Progress, mHeader.c_str() + mHeader.size());

  // GUID= and its 32 digits take 37 characters, so this cuts just before the name. Progress must
  // then point at the element that stands where the name was expected.
  const std::u16string Nameless = mHeader.substr(0, 37) + u"&PATH=00";
  EXPECT_EQ(gVarStoreConfigAccess.ExtractConfig(&gVarStoreConfigAccess, Nameless.c_str(), &Progress, Results.Receive()),
            EFI_INVALID_PARAMETER);
  EXPECT_EQ(TextView(Progress), u"&PATH=00");
}

TEST_F(VarStoreAccess, RoutingKeepsTheOtherBytes) {
  EXPECT_EQ(Route(u"&OFFSET=0&WIDTH=1&VALUE=09"), EFI_SUCCESS);
  EXPECT_EQ(rig::VariableData(u"V", kVendor), (rig::Bytes{9, 2, 3}));
  // The variable holds three bytes and this writes the fifth, so it grows to five and the gap at
  // offset 3 is filled with zero.
  EXPECT_EQ(Route(u"&OFFSET=4&WIDTH=1&VALUE=aB"), EFI_SUCCESS);
  EXPECT_EQ(rig::VariableData(u"V", kVendor), (rig::Bytes{9, 2, 3, 0, 0xAB}));
}

TEST_F(VarStoreAccess, RoutingReportsFailures) {
  rig::FilterVariableWrites([](const rig::VARIABLE&) { return EFI_WRITE_PROTECTED; });
  // The status of the refused write must reach the caller unchanged.
  EXPECT_EQ(Route(u"&OFFSET=0&WIDTH=1&VALUE=09"), EFI_WRITE_PROTECTED);
  mHeader.resize(mHeader.size() - 8);  // the path loses its end node
  EXPECT_EQ(Route(u"&OFFSET=0&WIDTH=1&VALUE=09"), EFI_NOT_FOUND);
}

}  // namespace
