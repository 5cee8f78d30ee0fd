/*
 * Drives setup by keys, clicks and menu items, then compares what the page shows with what is
 * stored, which language is current and whether a reset was requested. The tests turn on three
 * states that must be kept apart: the values being edited, those last saved and the defaults.
 * Edits reach storage only by a save, so many tests make an edit first and then check which of the
 * three an action brings back. The fixture supplies the running setup, and the rig the variables
 * behind it, which some tests alter or make fail.
 */
#include "gsetup/actions/actions.h"

#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"
#include "engine/variables/defaults.h"
#include "engine/variables/edited_order.h"
#include "string_ids.h"
#include "tests/host/actions/setup_fixture.h"
#include "tests/host/rig/text.h"

namespace {

using Actions = InSetup;

// In the language that setup speaks now.
bool ShowsText(const rig::WholeSetup& Setup, EFI_STRING_ID Text) {
  return Setup.Shows(rig::ToUtf8(GetHiiText(Text)));
}

TEST_F(Actions, EachKeyAsksItsQuestionAndCancellingChangesNothing) {
  const std::pair<UINT16, const char*> kCases[] = {
      {SCAN_F1, "F5: Optimized Defaults"},   {SCAN_F2, "Load Previous Values?"},
      {SCAN_F5, "Load Optimized Defaults?"}, {SCAN_F10, "Save configuration and reset?"},
      {SCAN_ESC, "Quit without saving?"},
  };
  // An unsaved edit, so that a cancelled question which still loaded or dropped values would show.
  SetFastBoot("Enabled");
  for (const auto& [Key, Question] : kCases) {
    for (const bool ByKey : {true, false}) {
      Press(Key);
      rig::SaveScreenshot("hot_key_" + std::to_string(Key));
      EXPECT_TRUE(Shows(Question)) << Question;
      // The second key is never the one whose question is open: F2 is pressed over F5's question
      // and F5 over the others. The question must stay as it was.
      Press(Key == SCAN_F5 ? SCAN_F2 : SCAN_F5);
      EXPECT_TRUE(Shows(Question)) << "hot keys rest while a dialog shows";
      ByKey ? Press(SCAN_ESC) : Click("Cancel");
      EXPECT_EQ(Focused(), "Fast Boot | Enabled") << Question;
    }
  }
  // With Shift held, F10 must not open its dialog.
  Press(SCAN_F10, EFI_SHIFT_STATE_VALID | EFI_LEFT_SHIFT_PRESSED);
  EXPECT_FALSE(Shows("Save & reset"));
}

// One item of the Exit page and what it must do to the edits and the machine. Name becomes the
// test's suffix.
struct EXIT_CASE {
  const char* Name;
  const char* Item;
  // Also changes IOMMU, a setting whose save calls for a reset.
  bool ChangeNeedsReset;
  bool Saves;
  bool Resets;
};

struct Exits : InSetup, testing::WithParamInterface<EXIT_CASE> {};

TEST_P(Exits, SaveAndResetAsTheirNamesSay) {
  SetFastBoot("Enabled");
  if (GetParam().ChangeNeedsReset) {
    Open({"Advanced"});
    Choose("IOMMU", "Disabled");
  }
  RunExitItem(GetParam().Item);
  ASSERT_TRUE(rig::RunUntil(HasEnded));
  // Fast Boot starts as 0 and was edited to 1, so the stored value itself tells whether the item
  // saved.
  EXPECT_EQ(Stored().FastBoot, GetParam().Saves);
  EXPECT_EQ(rig::RequestedReset().has_value(), GetParam().Resets);
}

// "Save" and "SaveThatNeedsAReset" run the same item, and only the IOMMU change makes the second
// reset. "Discard" has that change too but must not reset, since it was never saved.
INSTANTIATE_TEST_SUITE_P(, Exits,
                         testing::Values(EXIT_CASE{"SaveAndReset", "Save Changes & Reset", false, true, true},
                                         EXIT_CASE{"Save", "Save Changes & Exit", false, true, false},
                                         EXIT_CASE{"SaveThatNeedsAReset", "Save Changes & Exit", true, true, true},
                                         EXIT_CASE{"Discard", "Discard Changes & Exit", true, false, false},
                                         EXIT_CASE{"DiscardAndReset", "Discard Changes & Reset", false, false, true}),
                         [](const auto& Info) { return Info.param.Name; });

// The need for a reset belongs to what was saved, so leaving by a discard must not forget it.
TEST_F(Actions, AResetThatSavedValuesNeedSurvivesALaterDiscard) {
  Open({"Advanced"});
  Choose("IOMMU", "Disabled");
  RunExitItem("Save Changes");
  EXPECT_FALSE(HasEnded());
  RunExitItem("Discard Changes & Exit");
  EXPECT_TRUE(rig::RunUntil([] { return rig::RequestedReset().has_value(); }));
}

TEST_F(Actions, PreviousValuesAreTheSavedOnesAndDefaultsTheFactorys) {
  SetFastBoot("Enabled");
  RunExitItem("Save Changes");
  Open({"Boot"});
  // F5 goes first, so that F2 has something to undo: the page goes from Enabled to Disabled and
  // back, while storage holds 1 throughout.
  for (const auto& [Key, Expected] : {std::pair(SCAN_F5, "Disabled"), std::pair(SCAN_F2, "Enabled")}) {
    Press(Key);
    Type(u"\r");
    EXPECT_EQ(ValueOf("Fast Boot"), Expected);
    // The row shows only while Fast Boot is enabled, so it must follow a loaded value as it does
    // an edited one.
    EXPECT_EQ(Shows("USB Support"), Key == SCAN_F2);
    EXPECT_EQ(Stored().FastBoot, 1);
  }
}

TEST_F(Actions, PreviousValuesTakeTheDefaultsForWhatStorageLacks) {
  Open({"Boot", "Boot Configuration"});
  FocusRow("Power-on Delay (seconds)");
  Type(u"30\r");
  // With the stored value gone, F2 has nothing to read back, and the edited 30 must give way to
  // the default 10.
  std::erase_if(rig::Variables(), [](const rig::VARIABLE& Variable) { return Variable.Name == u"Timeout"; });
  Press(SCAN_F2);
  Type(u"\r");
  EXPECT_EQ(ValueOf("Power-on Delay (seconds)"), "10");
}

TEST_F(Actions, UserDefaultsComeBackOnceSaved) {
  SetFastBoot("Enabled");
  Open({"Exit"});
  Activate("Restore User Defaults");
  EXPECT_TRUE(Shows("No user defaults are saved."));
  Click("Ok");
  Open({"Boot"});
  // Restoring when none are saved must leave the edit alone.
  EXPECT_EQ(ValueOf("Fast Boot"), "Enabled");

  // Takes the values as edited, not as stored: Fast Boot is still unsaved here, so the discard
  // shows Disabled and the restore brings Enabled back.
  RunExitItem("Save as User Defaults");
  RunExitItem("Discard Changes");
  Open({"Boot"});
  EXPECT_EQ(ValueOf("Fast Boot"), "Disabled");
  RunExitItem("Restore User Defaults");
  Open({"Boot"});
  EXPECT_EQ(ValueOf("Fast Boot"), "Enabled");
}

TEST_F(Actions, ADiscardGoesBackToTheLanguageLastSaved) {
  const auto ChooseLanguage = [&](UINTN Steps) {
    Open({"Main"});
    Activate("System Language");
    // Home makes Steps count from the top of the list, whatever language is current; 1 reaches
    // French.
    Press(SCAN_HOME);
    while (Steps-- > 0)
      Press(SCAN_DOWN);
    Type(u"\r");
  };
  ChooseLanguage(1);
  ASSERT_EQ(std::string(gCurrentLanguage), "fr-FR");
  Press(SCAN_F2);
  Type(u"\r");
  EXPECT_EQ(std::string(gCurrentLanguage), "en-US");

  ChooseLanguage(1);
  AskSaveValues();
  Settle();
  Type(u"\r");
  // Setup speaks French by now, so the questions are looked up by string ID and not by their
  // English text.
  ASSERT_FALSE(ShowsText(*this, STR_SAVE_VALUES_QUESTION));
  Press(SCAN_F2);
  ASSERT_TRUE(ShowsText(*this, STR_LOAD_PREVIOUS_VALUES_QUESTION));
  Type(u"\r");
  EXPECT_EQ(std::string(gCurrentLanguage), "fr-FR");
  // The literal's terminator is compared too, so the variable must hold six bytes.
  EXPECT_THAT(rig::VariableData(u"PlatformLang"), testing::ElementsAreArray("fr-FR"));
}

// The default boot order names the options that boot, in their order, and every other option is disabled: on the page,
// in the change list and in storage alike. An order kept from before may name an option that has gone, or one twice.
struct DefaultBootOrders : InSetup, testing::WithParamInterface<std::vector<UINT16>> {};

TEST_P(DefaultBootOrders, DisableTheOptionsThatTheyLeaveOut) {
  // A missing variable counts as inactive, hence the check for the active option as well at the
  // end.
  const auto IsActive = [](const char16_t* Option) {
    const rig::Bytes Bytes = rig::VariableData(Option);
    return !Bytes.empty() && (Bytes[0] & LOAD_OPTION_ACTIVE) != 0;
  };
  rig::PutVariable(kDefaultBootOrderName, kDefaultBootOrderGuid, BytesOfElements(GetParam()));
  // Setup is entered afresh after the order is stored, so that it starts with that order in place.
  Leave();
  Enter();
  Press(SCAN_F5);
  Type(u"\r");
  Open({"Boot"});
  EXPECT_EQ(ValueOf("Boot Option #1"), "Second disk");
  EXPECT_EQ(ValueOf("Boot Option #2"), "Disabled");

  Press(SCAN_F10);
  EXPECT_THAT(Texts(), testing::IsSupersetOf(
                           {"Boot Option #1 [First disk]->[Second disk]", "Boot Option #2 [Second disk]->[Disabled]"}));
  Type(u"\r");
  ASSERT_TRUE(rig::RunUntil(HasEnded));
  // The disabled option keeps a place in the order, behind those that boot; it is its active bit
  // that is cleared.
  EXPECT_THAT(ParseOrder(rig::VariableData(u"BootOrder")), testing::ElementsAre(2, 1));
  EXPECT_FALSE(IsActive(u"Boot0001"));
  EXPECT_TRUE(IsActive(u"Boot0002"));
}

// Option 9 does not exist and the second 2 repeats the first, so both orders must come to the same
// result.
INSTANTIATE_TEST_SUITE_P(, DefaultBootOrders, testing::Values(std::vector<UINT16>{2}, std::vector<UINT16>{2, 9, 2}),
                         [](const auto& Info) {
                           return Info.index == 0 ? "OfOneOption" : "WithAGoneOptionAndOneTwice";
                         });

TEST_F(Actions, ADiscardAfterASaveThatWroteOnlyTheLanguageKeepsIt) {
  SetFastBoot("Enabled");
  Open({"Main"});
  Activate("System Language");
  Press(SCAN_HOME);
  Press(SCAN_DOWN);
  Type(u"\r");
  // Only the write of Setup fails, so the language is stored although the save as a whole reports
  // an error.
  rig::FilterVariableWrites([](const rig::VARIABLE& Each) { return Each.Name == u"Setup" ? EFI_DEVICE_ERROR : 0; });
  AskSaveValues();
  Settle();
  Type(u"\r");
  ASSERT_TRUE(ShowsText(*this, STR_ERROR));
  Type(u"\r");
  Press(SCAN_F2);
  ASSERT_TRUE(ShowsText(*this, STR_LOAD_PREVIOUS_VALUES_QUESTION));
  Type(u"\r");
  // Previous values are what storage holds now, not what it held before the failed save: the
  // language stays French, while Fast Boot was never written.
  EXPECT_EQ(std::string(gCurrentLanguage), "fr-FR");
  EXPECT_THAT(rig::VariableData(u"PlatformLang"), testing::ElementsAreArray("fr-FR"));
  EXPECT_EQ(Stored().FastBoot, 0);
}

}  // namespace
