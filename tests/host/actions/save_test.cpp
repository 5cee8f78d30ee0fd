/*
 * Edits settings as a user would, saves them, and compares the rows of the save dialog with what
 * reaches the variables and the event log. The dialog, the log and the view of the last changes
 * share one form of row, the prompt followed by [old]->[new]. F10 only opens the dialog: Return
 * then writes, logs and resets, while Escape or Cancel keeps the edits pending. Tests about an old
 * log or a failing write put these in place after the setup was entered and before they save.
 */
#include "engine/variables/defaults.h"
#include "gsetup/save/event_log.h"
#include "tests/host/actions/setup_fixture.h"

namespace {

using namespace testing;
using Saving = InSetup;

constexpr char kNoChanges[] = "You have not made any changes to the BIOS settings.";

// Gives the raw text with the zeros between its lines. The division drops an odd last byte, and a
// log that was not written reads as an empty string.
std::u16string Log() {
  const rig::Bytes Bytes = rig::VariableData(u"BiosEventLog", kGraphicalSetupVariableGuid);
  return {reinterpret_cast<const CHAR16*>(Bytes.data()), Bytes.size() / 2};
}

// A save writes what a hidden question holds, so that is listed too.
TEST_F(Saving, ListsEachKindOfChangeAndMarksAHiddenOneButNoneThatWasUndone) {
  Open({"Main", "System Identity"});
  FocusRow("Asset Tag");
  Type(u"A7\r");
  Open({"Tweaker"});
  Choose("DRAM Voltage", "1.450 V");
  Open({"Advanced", "Onboard Devices"});
  Activate("LAN Controller");
  FocusRow("    I/O Address (hex)");
  Type(u"2f8\r");
  FocusRow("    Color (hex)");
  Type(u"1\r");
  // Switching the lighting off hides the color, so the color has to be edited first. Its row must
  // still be listed, marked as hidden.
  Choose("Board Lighting", "Off");
  Open({"Boot", "Boot Configuration"});
  FocusRow("Power-on Delay (seconds)");
  Type(u"65535\r");
  // Set and set back to its old value, Fast Boot must get no row.
  SetFastBoot("Enabled");
  SetFastBoot("Disabled");

  Press(SCAN_F10);
  rig::SaveScreenshot("save_and_reset");
  // The rows do not follow the order of the edits: the color was changed before the lighting and
  // is listed after it. The address is compared without regard to case because it holds a
  // hexadecimal letter.
  EXPECT_THAT(Texts(), ElementsAre("Save & reset", "Save configuration and reset?", "Asset Tag []->[A7]",
                                   "DRAM Voltage [Auto]->[1.450 V]", "LAN Controller [Enabled]->[Disabled]",
                                   StrCaseEq("I/O Address (hex) [3f8]->[2f8]"), "Board Lighting [Breathing]->[Off]",
                                   "Color (hex) [2ec4b6]->[1] (hidden)", "Power-on Delay (seconds) [10]->[65535]", "Ok",
                                   "Cancel"));
}

TEST_F(Saving, ListsTheBootOrderSlotBySlotAndAPasswordWithoutItsValue) {
  Open({"Boot"});
  Choose("Boot Option #1", "Second disk");
  Open({"Main", "Security"});
  Activate("Administrator Password");
  Type(u"abc\rabc\r\r");
  Press(SCAN_F10);
  // The row says that the password changed, but both pairs of brackets stay empty. Choosing Second
  // disk for slot 1 moved First disk to slot 2, so one choice gives two rows.
  EXPECT_THAT(Texts(), ElementsAre(_, _, "Administrator Password []->[]", "Boot Option #1 [First disk]->[Second disk]",
                                   "Boot Option #2 [Second disk]->[First disk]", "Ok", "Cancel"));
  Press(SCAN_ESC);

  Open({"Boot"});
  // Escape kept the edits, so the order is still Second disk, First disk. This choice trades them
  // back, which leaves slot 1 as it was at entry, and then slot 2 alone is disabled.
  Choose("Boot Option #1", "First disk");
  Choose("Boot Option #2", "Disabled");
  Press(SCAN_F10);
  EXPECT_THAT(Texts(), Contains("Boot Option #2 [Second disk]->[Disabled]"));
  EXPECT_THAT(Texts(), Not(Contains(HasSubstr("Boot Option #1"))));
}

// Two options of one name that trade places are a change, and each is named by its number.
class WithTwins : public Saving {
 protected:
  // Does not call the base SetUp, which would enter the setup itself. All three options must exist
  // before that, in the order 1, 2, 3.
  void SetUp() override {
    rig::AddBootOption(1, u"First disk");
    rig::AddBootOption(2, u"Second disk");
    rig::AddBootOption(3, u"Second disk");
    Enter();
  }
};

TEST_F(WithTwins, ListsTheTwoThatTradePlacesAndSavesTheirOrder) {
  Open({"Boot"});
  FocusRow("Boot Option #3");
  // The minus key moves the option of slot 3 up into slot 2, whose option takes its place. The
  // order 1, 2, 3 becomes 1, 3, 2.
  Type(u"-");
  Press(SCAN_F10);
  EXPECT_THAT(Texts(), ElementsAre(_, _, "Boot Option #2 [Boot0002: Second disk]->[Boot0003: Second disk]",
                                   "Boot Option #3 [Boot0003: Second disk]->[Boot0002: Second disk]", "Ok", "Cancel"));
  Type(u"\r");
  EXPECT_TRUE(rig::RunUntil([] { return rig::RequestedReset().has_value(); }));
  // Each number is stored as two bytes with the low byte first.
  EXPECT_EQ(rig::VariableData(u"BootOrder"), rig::Bytes({1, 0, 3, 0, 2, 0}));
}

// The optimized defaults may name fewer or more options than the order at entry.
TEST_F(Saving, ListsTheSlotThatTheBootOrderGainedOrLostAtItsEnd) {
  // The order at entry is 1, 2 and the defaults name just 2. Slot 1 then holds Second disk and
  // slot 2 holds nothing, yet the slot that went away needs its row.
  rig::PutVariable(kDefaultBootOrderName, kDefaultBootOrderGuid, BytesOfElements(std::vector<UINT16>{2}));
  Leave();
  Enter();
  Press(SCAN_F5);
  Type(u"\r");
  Press(SCAN_F10);
  EXPECT_THAT(Texts(), Contains(StartsWith("Boot Option #2 [Second disk]->")));
  Press(SCAN_ESC);
  Leave();

  rig::AddBootOption(3, u"Third disk");
  // Adding option 3 also put it into the order, so the order is written back to 1, 2. Only then is
  // slot 3 one that the defaults add.
  rig::PutVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOfElements(std::vector<UINT16>{1, 2}));
  rig::PutVariable(kDefaultBootOrderName, kDefaultBootOrderGuid, BytesOfElements(std::vector<UINT16>{1, 2, 3}));
  Enter();
  Press(SCAN_F5);
  Type(u"\r");
  Press(SCAN_F10);
  EXPECT_THAT(Texts(), Contains(AllOf(StartsWith("Boot Option #3 ["), EndsWith("]->[Third disk]"))));
}

TEST_F(Saving, OkStoresLogsAndResets) {
  SetFastBoot("Enabled");
  Press(SCAN_F10);
  Click("Cancel");
  EXPECT_EQ(Stored().FastBoot, 0);
  Press(SCAN_F10);
  Type(u"\r");
  EXPECT_TRUE(rig::RunUntil([] { return rig::RequestedReset().has_value(); }));
  EXPECT_EQ(Stored().FastBoot, 1);
  std::string Logged = rig::ToUtf8(Log());
  // The lines of the log end in zeros, which are turned into bars so that the pattern can name
  // them.
  std::ranges::replace(Logged, '\0', '|');
  EXPECT_THAT(Logged, MatchesRegex(R"(\[2026/03/14 09:2.:..\]\|Fast Boot \[Disabled\]->\[Enabled\]\|)"));
}

TEST_F(Saving, WithoutChangesTheLastLogStays) {
  const CHAR16 kOld[] = u"[2025/01/02 03:04:05]\0SVM Mode [Disabled]->[Enabled]";
  rig::PutVariable(u"BiosEventLog", kGraphicalSetupVariableGuid, BytesOf(kOld));
  Click("Last Modified");
  rig::SaveScreenshot("last_modified");
  EXPECT_THAT(Texts(), ElementsAre(_, _, "[2025/01/02 03:04:05]", "SVM Mode [Disabled]->[Enabled]", "Cancel"));
  Press(SCAN_ESC);
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(kNoChanges));
  Type(u"\r");
  // The length is given because the text has a zero in its middle, where a plain comparison with a
  // string would stop. std::size also counts the closing zero, which is part of the stored log.
  EXPECT_EQ(Log(), std::u16string(kOld, std::size(kOld)));
}

// Whichever item saves, the log then holds what it wrote.
TEST_F(Saving, EachSaveThatWritesLogsItsRows) {
  const CHAR16 kOld[] = u"[2025/01/02 03:04:05]\0Boot Logo Display [Auto]->[Disabled]";
  rig::PutVariable(u"BiosEventLog", kGraphicalSetupVariableGuid, BytesOf(kOld));
  Open({"Boot"});
  Choose("Boot Option #1", "Second disk");
  RunExitItem("Save Changes");
  // Exactly three lines, the first of them the time: the old row about the boot logo is gone, so a
  // save replaces the log and does not add to it.
  EXPECT_THAT(ReadEventLog(), ElementsAre(_, u"Boot Option #1 [First disk]->[Second disk]",
                                          u"Boot Option #2 [Second disk]->[First disk]"));
  SetFastBoot("Enabled");
  RunExitItem("Save Changes & Exit");
  EXPECT_THAT(ReadEventLog(), Contains(u"Fast Boot [Disabled]->[Enabled]"));
}

TEST_F(Saving, ALogThatAnOperatingSystemWroteIsReadWithinBounds) {
  // Five bytes are two characters and a stray byte, which is dropped. A single byte is less than
  // one character and counts as no log. The 4000 zeros are 2000 empty lines, and the dialog must
  // still show its button.
  const std::pair<rig::Bytes, std::string> kCases[] = {
      {{'A', 0, 'B', 0, 'C'}, "AB"},
      {{'A'}, kNoChanges},
      {rig::Bytes(4000, 0), "Cancel"},
  };
  for (const auto& [Bytes, Expected] : kCases) {
    rig::PutVariable(u"BiosEventLog", kGraphicalSetupVariableGuid, Bytes);
    Click("Last Modified");
    EXPECT_THAT(Texts(), Contains(Expected));
    Press(SCAN_ESC);
  }
}

TEST_F(Saving, AFailedWriteStaysInSetupWithTheEditsAndLogsNothing) {
  SetFastBoot("Enabled");
  // Only writes of the Setup variable fail. The event log could still be written, so its being
  // empty below shows that the setup did not log a save that failed.
  rig::FilterVariableWrites([](const rig::VARIABLE& Each) { return Each.Name == u"Setup" ? EFI_DEVICE_ERROR : 0; });
  Press(SCAN_F10);
  Type(u"\r");
  rig::SaveScreenshot("save_failed");
  EXPECT_TRUE(Shows("These could not be saved and are still changed: Fast Boot."));
  EXPECT_FALSE(Shows("Your other changes were saved."));
  Type(u"\r");
  // The second attempt must name Fast Boot again, which shows that the first failure did not drop
  // the edit.
  RunExitItem("Save Changes & Exit");
  EXPECT_TRUE(Shows("These could not be saved and are still changed: Fast Boot."));
  Type(u"\r");
  EXPECT_FALSE(HasEnded());
  EXPECT_EQ(Log(), u"");

  // With writes working again the same edit is saved without being made a second time.
  rig::FilterVariableWrites([](const rig::VARIABLE&) { return EFI_SUCCESS; });
  RunExitItem("Save Changes & Exit");
  EXPECT_EQ(Stored().FastBoot, 1);
}

TEST_F(Saving, ARefusedSubmitSaysWhyOnceAndWritesNothing) {
  SetFastBoot("Enabled");
  Open({"Tweaker", "Power Limits"});
  FocusRow("Sustained Power Limit (W)");
  Type(u"200\r");
  Press(SCAN_F10);
  Type(u"\r");
  EXPECT_TRUE(Shows("The sustained power limit is above the boost power limit."));
  Type(u"\r");
  EXPECT_EQ(ValueOf("Sustained Power Limit (W)"), "200");
  // Fast Boot has nothing wrong with it, but one refused value stops the whole save, so it is not
  // stored either.
  EXPECT_EQ(Stored().FastBoot, 0);
  EXPECT_EQ(Log(), u"");
}

}  // namespace
