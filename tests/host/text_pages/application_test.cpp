#include "board/drives/drives.h"
#include "board/drives/simulated_drive.h"
#include "board/setup_forms/setup_forms.h"
#include "engine/board_hooks/board_hooks.h"
#include "engine/boot/boot_options.h"
#include "engine/boot/option_questions.h"
#include "engine/engine_entry.h"
#include "engine/hooks/page_rules.h"
#include "engine/legacy/legacy_groups.h"
#include "engine/legacy/legacy_order.h"
#include "engine/password/drive_password.h"
#include "engine/password/password.h"
#include "engine/post/version_strings.h"
#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"
#include "forms/actions/setup_actions.h"
#include "forms/loader/page_rules.h"
#include "forms/tables/tables.h"
#include "forms/text/pages/controls/tab_strip_control.h"
#include "tests/host/rig/setup_forms.h"
#include "tests/host/rig/whole_setup.h"
#include "tests/host/text_pages/text_pages_fixture.h"

namespace {

class TextSetup : public TextPagesTest {
 protected:
  void SetUp() override {
    rig::AddSetupData();
    board::StartSetupForms();
    ASSERT_EQ(SetupEngineEntry(gImageHandle, gST), EFI_SUCCESS);
    LoadLanguageTable();
    SetVersionStrings();
    LoadForms();
    ApplySetupEntryPageRules();
  }

  void OpenMainTab(std::span<const HOT_KEY_ENTRY> HotKeys = {}) {
    Run(HotKeys);
    rig::PressKey(SCAN_RIGHT);
  }

  void Activate(const std::string& Row) {
    FocusRow(Row);
    rig::Type(u"\r");
  }

  static EFI_TIME Clock() {
    EFI_TIME Time;
    gRT->GetTime(&Time, nullptr);
    return Time;
  }
};

TEST_F(TextSetup, DrawsItsFramesAndFollowsSubPagesAndComesBack) {
  OpenMainTab();
  EXPECT_THAT(rig::ConsoleRow(0), HasSubstr("Qiro Setup"));
  EXPECT_THAT(rig::ConsoleRow(1), AllOf(HasSubstr(" Main "), HasSubstr(" Boot "), HasSubstr(" Exit")));
  EXPECT_THAT(rig::ConsoleRow(20), HasSubstr("F1: General Help"));
  EXPECT_THAT(rig::ConsoleRow(30), HasSubstr("Version"));
  EXPECT_THAT(Focused(), HasSubstr("System Language"));

  rig::PressKey(SCAN_UP);
  EXPECT_THAT(Focused(), HasSubstr("► Security"));
  rig::Type(u"\r");
  rig::PressKey(SCAN_RIGHT);
  EXPECT_THAT(Focused(), HasSubstr("Administrator Password"));
  EXPECT_THAT(rig::ConsoleRow(1), AllOf(HasSubstr(" Main"), Not(HasSubstr("Boot"))));
  rig::PressKey(SCAN_ESC);
  EXPECT_THAT(Focused(), HasSubstr("► Security"));

  rig::PressKey(SCAN_LEFT);
  rig::PressKey(SCAN_LEFT);
  EXPECT_THAT(Screen(), HasSubstr("Load Optimized Defaults"));
}

TEST_F(TextSetup, OnTheSmallGridTabsArePagedAndLongHelpScrolls) {
  SetTextGrid(80, 24);
  SetUpEngineScreenMetrics();
  const SETUP_PAGE_RECORD& Last = *GetPageRecord(ListTabPages().back());
  SetHiiString(Last.HiiHandle, Last.Title, u"en-US", u"A tab whose title is far too long to fit");
  OpenMainTab();
  EXPECT_THAT(rig::ConsoleRow(23), HasSubstr("Version"));
  EXPECT_THAT(rig::ConsoleRow(1), AllOf(testing::EndsWith("►"), Not(HasSubstr("A tab"))));

  SetHiiString(Last.HiiHandle, FocusedControl()->Record().Help, u"en-US", u"A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK");
  rig::Type(u"mmmmk");
  EXPECT_EQ(rig::ConsoleCell(54, 3).Character, u'B');

  rig::PressKey(SCAN_LEFT);
  rig::PressKey(SCAN_LEFT);
  EXPECT_EQ(rig::ConsoleRow(1), "  ◄ A tab whose title is far too long to fit");
}

TEST_F(TextSetup, HotKeysRunTheirHandlersUnlessThePageTakesThem) {
  static int Calls;
  std::vector<HOT_KEY_ENTRY> HotKeys(gHotKeyTable.begin(), gHotKeyTable.end());
  for (HOT_KEY_ENTRY& Entry : HotKeys)
    Entry.Handler = [] { ++Calls; };
  OpenMainTab(HotKeys);
  for (const HOT_KEY_ENTRY& Entry : gHotKeyTable)
    rig::PressKey(Entry.Key.ScanCode);
  EXPECT_EQ(Calls, 11);

  rig::PressKey(SCAN_F4);
  rig::PressKey(SCAN_F10, 0, EFI_SHIFT_STATE_VALID | kEitherAlt);
  Activate("Security");
  rig::PressKey(SCAN_ESC);
  EXPECT_EQ(Calls, 11);
  EXPECT_EQ(ApplicationObject().HandleAction(ACTION::OfKey(SCAN_F11, 0)), EFI_SUCCESS);
}

TEST_F(TextSetup, SetsChecksAndClearsAPasswordAndSavesOnAKeyHelpClick) {
  OpenMainTab();
  Activate("Security");
  const auto ExpectRefused = [&](const std::u16string& Keys, const char* Message) {
    rig::Type(Keys);
    EXPECT_THAT(Screen(), HasSubstr(Message));
    rig::Type(u"\r");
  };
  ExpectRefused(u"\r\r", "Invalid Password");
  ExpectRefused(u"\rab\r", "Invalid Input Range");
  ExpectRefused(u"\rabc\rabd\r", "Invalid Password");
  EXPECT_FALSE(GetPasswordState().Administrator);

  rig::Type(u"\rabc");
  EXPECT_THAT(Screen(), AllOf(HasSubstr("Create New Password"), HasSubstr("│*** ")));
  rig::Type(u"\rABC\r");
  EXPECT_TRUE(GetPasswordState().Administrator);
  ExpectRefused(u"\rabd\r", "Invalid Password");
  rig::Type(u"\rAbc\r\r");
  EXPECT_THAT(Screen(), HasSubstr("Clear Old Password"));
  rig::Type(u"\r");
  EXPECT_FALSE(GetPasswordState().Administrator);

  rig::Type(u"\rxyz\rxyz\r");
  Click(70, RowOf("F10: Save"));
  EXPECT_THAT(Screen(), HasSubstr("Save configuration and exit?"));
  rig::Type(u"\r");
  EXPECT_TRUE(rig::Finished() && gExitRequested);
  const auto Stored = rig::VariableAs<ENGINE_SETTINGS>(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid).value();
  EXPECT_TRUE(MatchesSetupPassword(BytesOf(Stored.AdministratorPassword), u"xyz"));
  EXPECT_NE(+Stored.AdministratorPassword[0], u'X');
}

TEST_F(TextSetup, ADrivesPasswordIsChangedOnlyWithTheCurrentOne) {
  board::StartDrives();
  board::SimulatedDrive* Drive = board::SimulatedDrive::Of(rig::Volume::AddSataDisk().Handle());
  WatchSecurityDrives();
  SaveDriveSecurityState(0);
  RefreshSelectedDriveStatus();
  Run();
  constexpr UINT16 kDriveSecurityForm = 10039;
  mApplication->ShowPage(FindPageByForm(kMainFormSetGuid, kDriveSecurityForm)->PageId);
  rig::RunFor(110ms);
  FocusRow("Set User Password");
  rig::Type(u"\rold\rold\r\rwrong\r");
  EXPECT_THAT(Screen(), HasSubstr("Invalid Password"));
  rig::Type(u"\r\rold\rnew\rnew\r");
  EXPECT_EQ(Drive->Unlock(Drive, false, "NEW"), EFI_SUCCESS);
  EXPECT_NE(Drive->Unlock(Drive, false, "OLD"), EFI_SUCCESS);
}

TEST_F(TextSetup, MinusMovesABootOptionDownTheOrder) {
  rig::AddBootOption(1, u"First");
  rig::AddBootOption(2, u"Second");
  EnumerateBootVariables();
  RebuildVariableCache(&gStdDefaults);
  Run();
  for (int Tab = 0; Tab < 3; ++Tab)
    rig::PressKey(SCAN_LEFT);
  FocusRow("Boot Option");
  const auto Order = [] { return ParseOrder(CopyCachedVariable(kBootOrderVariableIndex).Span()); };
  rig::Type(u"+");
  EXPECT_THAT(Order(), testing::ElementsAre(1, 2));
  rig::Type(u"-");
  EXPECT_THAT(Order(), testing::ElementsAre(2, 1));
}

TEST_F(TextSetup, PlusAndMinusExchangeADeviceWithItsNeighbourInALegacyGroup) {
  rig::AddBootOption(1, u"Hard disks");
  EnumerateBootVariables();
  BOOT_OPTION_RECORD& Disks = *FindBootOption(1);
  Disks.FilePaths = rig::DevicePath().Node(BBS_BBS_DEVICE_PATH{}).WithEnd();
  Disks.GroupOffset = 8;
  Disks.Members = {{3, u"Disk three"}, {5, u"Disk five"}};
  // A group of one floppy drive, then the group of the disks: type, length, entries.
  const rig::Bytes Order = ByteWriter().U32(1).U16(4).U16(7).U32(2).U16(6).U16(3).U16(5).Take();
  gVariableCache[kLegacyOrderVariableIndex] = PoolBuffer::CopyOf(Order);
  gSelectedLegacyGroup = &Disks;
  constexpr UINT16 kLegacyPrioritiesForm = 10024;
  const SETUP_PAGE_RECORD& Page = *FindPageByForm(kMainFormSetGuid, kLegacyPrioritiesForm);
  BuildLegacyPriorityOptions(*Page.Controls.front(), 0);
  Run();
  mApplication->ShowPage(Page.PageId);
  rig::RunFor(110ms);
  const auto Entries = [] {
    const PoolBuffer Order = CopyCachedVariable(kLegacyOrderVariableIndex);
    return ParseOrder(Order.Span().subspan(14));
  };
  rig::Type(u"+");
  EXPECT_THAT(Entries(), testing::ElementsAre(3, 5));
  rig::Type(u"-");
  EXPECT_THAT(Entries(), testing::ElementsAre(5, 3));
  EXPECT_THAT(ParseOrder(CopyCachedVariable(kLegacyOrderVariableIndex).Span().subspan(6, 2)), testing::ElementsAre(7));
}

TEST_F(TextSetup, DateAndTimeAreSteppedAndTyped) {
  const EFI_TIME Start = {.Year = 2024, .Month = 1, .Day = 31, .Hour = 23, .Minute = 10};
  gRT->SetTime(&Start);
  OpenMainTab();
  FocusRow("[Wed 01/31/2024]");
  rig::Type(u"+");
  EXPECT_THAT(Focused(), HasSubstr("[Thu 02/01/2024]"));
  rig::Type(u"\t-");
  EXPECT_THAT(Focused(), HasSubstr("02/29/2024]"));
  rig::Type(u"10\t2031");
  EXPECT_THAT(Focused(), HasSubstr("02/10/2031]"));
  EXPECT_EQ(Clock().Year, 2024);

  rig::PressKey(SCAN_DOWN);
  EXPECT_EQ(Clock().Year, 2031);
  rig::Type(u"+\t123\r");
  EXPECT_THAT(Focused(), HasSubstr("[00:23:"));
  rig::Type(u"\t17");
  rig::PressKey(SCAN_ESC);
  rig::Type(u"\t75\r");
  EXPECT_EQ(Clock().Hour * 100 + Clock().Minute, 23);
}

TEST_F(TextSetup, TheBoardsDateIsNotDrawnAndStoresNoDigitsAndItsTimeTakesClicksOnTheWholeRow) {
  InstallBoardControlHandlers();
  OpenMainTab();
  EXPECT_THAT(Screen(), Not(HasSubstr("System Date")));
  rig::PressKey(SCAN_DOWN);
  rig::Type(u"+11\t");
  rig::PressKey(SCAN_DOWN);
  EXPECT_EQ(Clock().Month, 4);

  Click(99, RowOf("System Time"));
  rig::Type(u"45\t");
  EXPECT_EQ(Clock().Minute, 45);
}

}  // namespace
