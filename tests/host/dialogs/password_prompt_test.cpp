#include "build_settings.h"
#include "engine/password/password.h"
#include "engine/variables/variable_cache.h"
#include "tests/host/dialogs/dialog_fixture.h"

namespace {

constexpr EFI_GUID kSystemAccessGuid = "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid;
constexpr rig::STATUS_REPORT kRefusal = {0x80000002, 0x03051001};

class PasswordPrompt : public DialogTest {
 protected:
  // The variable is longer than the engine's record, as a board may make it.
  void Store(std::u16string User, std::u16string Administrator, bool Encode = true) {
    std::u16string Fields;
    for (std::u16string Field : {User, Administrator}) {
      const bool Encoded = Encode && !Field.empty();
      Field.resize(kPasswordLength);
      for (UINTN Index = 0; Encoded && Index < Field.size(); ++Index)
        Field[Index] ^= (Index + 1) * kPasswordMultiplier;
      Fields += Field;
    }
    Fields.resize(45);
    rig::PutVariable(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid, BytesOfElements(Fields), kStoredBootVariable);
    RefreshCacheEntry(kEngineSettingsVariableIndex);
  }

  void Ask() {
    Open([this] {
      mTries = 3;
      mLevel = PromptPasswordText(mTries);
      return EFI_SUCCESS;
    });
  }

  void SetUp() override { StartOnFilledScreen(); }

  UINT64 mTries = 0;
  ACCESS_LEVEL mLevel = ACCESS_LEVEL::None;
};

TEST_F(PasswordPrompt, GrantsTheLevelOfThePasswordInEitherCaseAndStoredForm) {
  const struct {
    std::u16string User, Administrator;
    bool Encoded;
    std::u16string Typed;
    ACCESS_LEVEL Level;
  } Cases[] = {
      {u"USER1", u"ADMIN", true, u"uSer1", ACCESS_LEVEL::User},
      {u"USER1", u"ADMIN", true, u"admix\bn", ACCESS_LEVEL::Administrator},
      {u"ABC", u"ADMIN", false, u"abc", ACCESS_LEVEL::User},
      {u"USER1", u"", true, u"user1", ACCESS_LEVEL::Administrator},
      {u"SAME", u"SAME", true, u"same", ACCESS_LEVEL::Administrator},
      {u"", u"12345678901234567890", true, u"12345678901234567890x", ACCESS_LEVEL::Administrator},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(rig::ToUtf8(Case.Typed));
    Store(Case.User, Case.Administrator, Case.Encoded);
    Ask();
    rig::Type(Case.Typed + u"\r");
    ExpectClosed();
    EXPECT_EQ(mLevel, Case.Level);
    EXPECT_EQ(gAccessLevel, Case.Level);
    EXPECT_EQ(rig::VariableAs<UINT8>(u"SystemAccess", kSystemAccessGuid), Case.Level == ACCESS_LEVEL::User);
  }
}

TEST_F(PasswordPrompt, EscCostsNoTryAndThreeWrongEntriesLeaveTheRefusalShowing) {
  Store(u"USER1", u"");
  Ask();
  rig::Type(u"user");
  EXPECT_THAT(rig::ConsoleText(), AllOf(HasSubstr("Enter Password"), HasSubstr(" **** "), Not(HasSubstr("user"))));
  rig::PressKey(SCAN_ESC);
  EXPECT_THAT(rig::ConsoleText(), Not(HasSubstr("*")));
  EXPECT_EQ(mTries, 3u);

  // An empty entry is no try, however often Enter comes.
  rig::Type(u"\r\r\r\r");
  EXPECT_THAT(rig::ConsoleText(), Not(HasSubstr("Invalid Password")));
  EXPECT_EQ(mTries, 3u);
  rig::Type(u"user12\r");
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("Invalid Password"));
  rig::Type(u"\ruser2\r\r");
  EXPECT_THAT(rig::StatusReports(), Not(testing::Contains(kRefusal)));
  rig::Type(u"1\r");

  ASSERT_TRUE(rig::Finished());
  EXPECT_EQ(mLevel, ACCESS_LEVEL::None);
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("Invalid Password"));
  EXPECT_THAT(rig::StatusReports(), testing::Contains(kRefusal));
  EXPECT_EQ(rig::InstallLog().back(), "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid);
}

// A password typed as the box appears is kept whole, while keys that end the line count only once it could be read:
// Enter tapped through the box, a repeat of the setup key, or Esc, spend no try and lose nothing that was typed.
TEST_F(PasswordPrompt, TakesAPasswordTypedAheadButNoEnterBeforeTheBoxCouldBeRead) {
  Store(u"USER1", u"");
  rig::QueueKey(SCAN_DELETE);
  Ask();
  for (const CHAR16 Character : u"us\rer1")
    rig::QueueKey(SCAN_NULL, Character);
  rig::QueueKey(SCAN_ESC);
  rig::QueueKey(SCAN_NULL, u'\r');
  rig::RunFor(300ms);
  EXPECT_THAT(rig::ConsoleText(), AllOf(HasSubstr(" ***** "), Not(HasSubstr("Invalid Password"))));
  rig::QueueKey(SCAN_NULL, u'\r');
  rig::RunFor(150ms);
  EXPECT_FALSE(rig::Finished());

  rig::Type(u"\r");
  ExpectClosed();
  EXPECT_EQ(mLevel, ACCESS_LEVEL::Administrator);
  EXPECT_EQ(mTries, 3u);
}

}  // namespace
