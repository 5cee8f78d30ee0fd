#include "forms/storage/special_controls.h"
#include "board/setup_forms/setup_forms.h"
#include "engine/boot/boot_override.h"
#include "engine/boot/option_questions.h"
#include "engine/legacy/legacy_order.h"
#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/actions/setup_actions.h"
#include "forms/loader/form_sets.h"
#include "forms/tables/tables.h"
#include "forms/text/pages/controls/special_control_screen.h"
#include "tests/host/engine/engine_fixture.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Pair;

class SpecialControls : public EngineTest {
 protected:
  void SetUp() override {
    PutGlobal(u"PlatformLangCodes", BytesOf("en-US;xx-XX"));
    rig::Volume& Disk = rig::Volume::AddUsbStick();
    Disk.AddFile(u"\\a.efi", rig::MakeImage([this](EFI_HANDLE) { return ++mBoots, EFI_SUCCESS; }));
    PutGlobal(u"Boot0005", LoadOption(rig::DevicePath().Pci(9, 0), LOAD_OPTION_ACTIVE, u"Network"));
    PutGlobal(u"Boot0006", LoadOption(rig::DevicePath().Pci(9, 0), LOAD_OPTION_HIDDEN, u"Hidden"));
    PutGlobal(u"Boot0007", LoadOption(rig::DevicePath().Pci(9, 1), LOAD_OPTION_ACTIVE, u"Other"));
    PutGlobal(u"Boot0008",
              LoadOption(rig::DevicePath::Of(Disk.Handle()).File(u"\\a.efi"), LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN));
    board::StartSetupForms();
    StartEngine();
    LoadLanguageTable();
    EnumerateBootVariables();
    ASSERT_EQ(LoadFormSets(), EFI_SUCCESS);
  }

  static SETUP_CONTROL_RECORD CopyOf(SPECIAL_ACTION Action, CONTROL_KIND Kind) {
    SETUP_CONTROL_RECORD Copy;
    ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
      const SPECIAL_CONTROL_RECORD* Special = ResolveConditionQuestion(Control).Special;
      if (Control.Kind == Kind && Special != nullptr && Special->Action == Action)
        Copy = Control;
    });
    return Copy;
  }

  static auto ChoicesOf(const SETUP_CONTROL_RECORD& Control) {
    std::vector<std::pair<std::string, UINT64>> Choices;
    const QUESTION_OPTIONS List = GetOptionList(Control);
    for (const QUESTION_OPTION& Option : List.Options)
      Choices.emplace_back(rig::ToUtf8(GetHiiText(List.HiiHandle, Option.Text)), Option.Value);
    return Choices;
  }

  // The boot override's entry for the option.
  static SETUP_CONTROL_RECORD BootEntryOf(UINT16 Number) {
    SETUP_CONTROL_RECORD Entry = CopyOf(SPECIAL_ACTION::BootOptions, CONTROL_KIND::Submenu);
    const OptionOrder Order = ReadBootOrder();
    SetConditionCompareValue(Entry, std::find(Order.begin(), Order.end(), Number) - Order.begin());
    return Entry;
  }

  struct BOXED_RUN {
    bool Result;
    std::string Screen;  // while the box was open
  };

  // Runs the action until it shows a box, and answers that with Enter.
  static BOXED_RUN RunThroughItsBox(SETUP_CONTROL_RECORD& Control) {
    BOXED_RUN Run = {};
    rig::Start([&] { Run.Result = RunTextModeSpecialControl(Control); });
    rig::RunFor(100ms);
    Run.Screen = rig::ConsoleText();
    rig::PressKey(0, u'\r');
    EXPECT_TRUE(rig::Finished());
    return Run;
  }

  int mBoots = 0;
};

TEST_F(SpecialControls, TheBootOrderOffersTheVisibleOptionsWithoutUsingUpStrings) {
  SETUP_CONTROL_RECORD Slot = CopyOf(SPECIAL_ACTION::BootOptions, CONTROL_KIND::OneOf);
  BuildBootOrderOptions(Slot, 0);
  EXPECT_THAT(ChoicesOf(Slot), ElementsAre(Pair("Network", 5), Pair("Other", 7), Pair("Disabled", 0xFFFF)));
  const UINTN Strings = rig::HiiStringCount(Slot.HiiHandle);
  BuildBootOrderOptions(Slot, 1);
  EXPECT_EQ(rig::HiiStringCount(Slot.HiiHandle), Strings);
}

TEST_F(SpecialControls, TheLanguageQuestionOffersTheTableAndKeepsItsPrompt) {
  SETUP_CONTROL_RECORD Question = CopyOf(SPECIAL_ACTION::Language, CONTROL_KIND::OneOf);
  const std::u16string Prompt = GetHiiText(Question.HiiHandle, Question.Prompt);
  BuildLanguageOptions(Question);
  EXPECT_THAT(ChoicesOf(Question), ElementsAre(Pair("English", 0), Pair("English", 1)));
  EXPECT_EQ(GetHiiText(gHiiHandle, Question.Prompt), Prompt);
}

TEST_F(SpecialControls, ABootOverrideBootsItsEntryUnlessBootingIsForbidden) {
  SETUP_CONTROL_RECORD Entry = BootEntryOf(8);
  EXPECT_TRUE(RunTextModeSpecialControl(Entry));
  gPostScreenFlags.NeverBoot = true;
  EXPECT_TRUE(RunTextModeSpecialControl(Entry));
  EXPECT_EQ(mBoots, 1);
}

TEST_F(SpecialControls, ABootOverrideAfterAChangeThatNeedsAResetSavesInstead) {
  SETUP_CONTROL_RECORD Entry = BootEntryOf(8);
  const UINT16 Timeout = 7;
  ASSERT_EQ(SetCachedValue(kTimeoutVariableIndex, 0, sizeof(Timeout), &Timeout), EFI_SUCCESS);
  gResetRequired = true;
  const BOXED_RUN Run = RunThroughItsBox(Entry);
  EXPECT_THAT(Run.Screen, testing::HasSubstr("Save configuration and reset?"));
  EXPECT_TRUE(Run.Result);
  EXPECT_EQ(mBoots, 0);
  EXPECT_TRUE(gExitRequested);
  EXPECT_EQ(rig::VariableAs<UINT16>(u"Timeout"), Timeout);
}

TEST_F(SpecialControls, ALegacyGroupEntryPreparesItsPriorityPage) {
  SETUP_CONTROL_RECORD Entry = CopyOf(SPECIAL_ACTION::LegacyGroup, CONTROL_KIND::Submenu);
  ASSERT_NE(Entry.Opcode, nullptr);
  FindBootOption(7)->Members = {{3, u"Disk three"}, {5, u"Disk five"}};
  FindBootOption(5)->Members = {{1, u"Floppy"}};
  SetConditionCompareValue(Entry, 1);
  EXPECT_FALSE(RunTextModeSpecialControl(Entry));
  EXPECT_EQ(gSelectedLegacyGroup, FindBootOption(7));
  UINT16 Members = 0;
  ASSERT_EQ(GetCachedValue(kLegacyMemberCountVariableIndex, 0, sizeof(Members), &Members), EFI_SUCCESS);
  EXPECT_EQ(Members, 2);
  EXPECT_EQ(mBoots, 0);
}

TEST_F(SpecialControls, AListOfPathsIsTriedUntilOneStarts) {
  EXPECT_EQ(BootSpecialControlFile({.Paths = u"\\no.efi|\\a.efi|\\a.efi", .Flags = kSpecialBootsPaths}), EFI_SUCCESS);
  EXPECT_EQ(mBoots, 1);
}

TEST_F(SpecialControls, AFirmwareVolumeFileIsBootedByItsGuid) {
  constexpr EFI_GUID kTool = "5A1C3E7B-0D2F-4B69-8E14-7C3A9B60D2E5"_guid;
  rig::AddFirmwareSection(kTool, EFI_SECTION_PE32,
                          rig::MakeImage([this](EFI_HANDLE) { return ++mBoots, EFI_SUCCESS; }));
  EXPECT_EQ(BootSpecialControlFile({.Guid = kTool, .Flags = kSpecialBootsVolumeFile}), EFI_SUCCESS);
  EXPECT_NE(BootSpecialControlFile({.Guid = {0x70}, .Flags = kSpecialBootsVolumeFile}), EFI_SUCCESS);
  EXPECT_EQ(mBoots, 1);
  // A control that names both falls back on its paths.
  EXPECT_EQ(BootSpecialControlFile(
                {.Guid = {0x70}, .Paths = u"\\a.efi", .Flags = kSpecialBootsVolumeFile | kSpecialBootsPaths}),
            EFI_SUCCESS);
  EXPECT_EQ(mBoots, 2);
}

TEST_F(SpecialControls, AShellThatIsNotFoundIsReported) {
  SETUP_CONTROL_RECORD Shell;
  ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
    if (const SPECIAL_CONTROL_RECORD* Special = ResolveConditionQuestion(Control).Special;
        Special != nullptr && (Special->Flags & kSpecialBootsPaths) != 0)
      Shell = Control;
  });
  ASSERT_NE(Shell.Opcode, nullptr);
  const BOXED_RUN Run = RunThroughItsBox(Shell);
  EXPECT_THAT(Run.Screen, testing::HasSubstr("The EFI shell was not found"));
  EXPECT_TRUE(Run.Result);
  EXPECT_EQ(mBoots, 0);
}

}  // namespace
