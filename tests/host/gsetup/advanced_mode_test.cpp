// The advanced mode on the demo board's forms: the frame, moving about, and editing questions.
#include <gmock/gmock.h>

#include "board/setup_forms/board_settings.h"
#include "board/setup_forms/setup_forms.h"
#include "engine/boot/boot_options.h"
#include "engine/support/hii_strings.h"
#include "forms/actions/setup_actions.h"
#include "gsetup/bridge/view.h"
#include "gsetup/session/setup_settings.h"
#include "platform/protocols/hardware_monitor.h"
#include "platform/uefi/services.h"
#include "tests/host/rig/whole_setup.h"
#include "toolkit/core/element.h"
#include "toolkit/core/loop.h"
#include "toolkit/input/input_manager.h"
#include "toolkit/widgets/list_box.h"
#include "toolkit/widgets/popup_select.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::StartsWith;

class AdvancedMode : public testing::Test {
 protected:
  // The options are added before setup is entered, so its first pages already know them. They are
  // numbered 1 to 3, and booting one merely notes its number in Booted.
  void SetUp() override {
    for (const CHAR16* Name : {u"First Disk", u"Second Disk", u"Third Disk"}) {
      const UINT16 Number = ++mOptionCount;
      rig::AddBootOption(Number, Name, [this, Number] { Booted.push_back(Number); });
    }
    Setup.Enter();
  }

  // Waits until the screen has settled. A test that looks at the frame in between queues the key
  // itself.
  void Press(UINT16 ScanCode) {
    rig::PressKey(ScanCode);
    Setup.Settle();
  }

  // Reads the cached settings, not the saved variable. The result is a copy, so it has to be
  // fetched again after each edit.
  static board::BOARD_SETTINGS Board() {
    board::BOARD_SETTINGS Settings;
    std::memcpy(&Settings, GetCachedSetup().BoardArea2, sizeof(Settings));
    return Settings;
  }

  rig::WholeSetup Setup;
  std::vector<UINT16> Booted;

 private:
  UINT16 mOptionCount = 0;
};

TEST_F(AdvancedMode, OpensOnTheMainPageWithTheWholeFrame) {
  for (const char* Text : {"My Favorites", "Tweaker", "Exit", "09:26", "Hot Keys", "Hardware Monitor", "Last Modified",
                           "Copyright (C) 20", "ORBIS K100M-Q"})
    EXPECT_TRUE(Setup.Shows(Text)) << Text;
  // Focused() gives a row as its label, a bar and its value, and a row without a value as its
  // label alone.
  EXPECT_EQ(Setup.Focused(), "System Language | English");
  // Exit is the last tab in order, so its right edge bounds the others.
  EXPECT_LE(Setup.Find("Exit")->GetBounds().Right, 830) << "every tab fits";
}

TEST_F(AdvancedMode, ArrowsOpenTheTabsInTurnAndWrap) {
  // Eight presses from the main page come round to it again. Two presses to the left then cross
  // the same wrap backwards and land on the sixth entry.
  const char* const kFirstItems[] = {"Overclock Tuner",
                                     "CPU Configuration",
                                     "CPU Temperature",
                                     "Boot Configuration",
                                     "Firmware Update",
                                     "Save Changes & Reset",
                                     "",
                                     "System Language"};
  for (const char* First : kFirstItems) {
    Press(SCAN_RIGHT);
    EXPECT_THAT(Setup.Focused(), StartsWith(First));
  }
  Press(SCAN_LEFT);
  Press(SCAN_LEFT);
  EXPECT_EQ(Setup.Focused(), "Save Changes & Reset");
}

TEST_F(AdvancedMode, TabReachesBothBarsAndComesBackToTheRow) {
  // Leaves the page's first row, so that the final check tells a remembered row from a page that
  // merely starts at its top.
  Press(SCAN_DOWN);
  rig::Type(u"\t");
  Press(SCAN_RIGHT);
  EXPECT_EQ(Setup.Focused(), "English");
  rig::Type(u"\t");
  Press(SCAN_LEFT);
  EXPECT_EQ(Setup.Focused(), "Search on FAQ");
  rig::Type(u"\t");
  EXPECT_EQ(Setup.Focused(), "System Date | 03/14/2026");
}

TEST_F(AdvancedMode, SubPagesShowTheirPathAndLeadBackToTheirGoto) {
  Setup.Open({"Advanced", "USB Configuration"});
  EXPECT_TRUE(Setup.Shows("Advanced \\ USB Configuration"));

  Press(SCAN_RIGHT);
  Press(SCAN_LEFT);
  EXPECT_TRUE(Setup.Shows("XHCI Hand-off")) << "a tab reopens its last page";

  // Esc on a sub-page goes up one level, to the row that opened it. The click on the path further
  // down must do the same.
  Press(SCAN_ESC);
  EXPECT_EQ(Setup.Focused(), "USB Configuration");
  Setup.Click("Power Management");
  Setup.Click("Advanced \\ Power Management");
  EXPECT_EQ(Setup.Focused(), "Power Management");

  // Now at the top level, Esc asks about quitting. A second Esc dismisses the question and must
  // leave the focus where it was.
  Press(SCAN_ESC);
  EXPECT_TRUE(Setup.Shows("Quit without saving?"));
  Press(SCAN_ESC);
  EXPECT_EQ(Setup.Focused(), "Power Management");
}

TEST_F(AdvancedMode, HelpLineFollowsTheFocusedRow) {
  // Finds the help text by its place on the screen: Y between 590 and 680, X below 100. A change
  // of layout has to be followed here.
  const auto HelpLine = [&] {
    for (const std::string& Text : Setup.Texts()) {
      if (Setup.Find(Text)->GetAbsY() > 590 && Setup.Find(Text)->GetAbsY() < 680 && Setup.Find(Text)->GetAbsX() < 100)
        return Text;
    }
    return std::string();
  };
  const std::string First = HelpLine();
  Press(SCAN_DOWN);
  EXPECT_NE(First, "");
  EXPECT_NE(HelpLine(), First);
  // Tab moves the focus from the rows to a bar, where there is no row to explain.
  rig::Type(u"\t");
  EXPECT_EQ(HelpLine(), "");
}

TEST_F(AdvancedMode, OneOfHidesAndGraysItsDependantsAtOnce) {
  Setup.Open({"Advanced", "SATA Configuration"});
  Setup.Choose("SATA Mode", "RAID");
  Press(SCAN_DOWN);
  EXPECT_THAT(Setup.Focused(), StartsWith("SMART Self Test")) << "the grayed row is passed over";
  EXPECT_TRUE(gResetRequired);

  // Hiding a question must not lose its value. The focus is still on SATA Controller, so "+" steps
  // it back, and the mode returns as RAID.
  Setup.Choose("SATA Controller", "Disabled");
  EXPECT_FALSE(Setup.Shows("SATA Mode"));
  rig::Type(u"+");
  EXPECT_EQ(Setup.ValueOf("SATA Mode"), "RAID");
}

TEST_F(AdvancedMode, EveryKindOfValueReachesTheCache) {
  Setup.Open({"Advanced", "USB Configuration"});
  Setup.FocusRow("Transfer Time-out (seconds)");
  rig::Type(u"45");
  Press(SCAN_UP);
  EXPECT_EQ(Board().UsbTimeoutSeconds, 45) << "leaving a number commits it";
  // This question needs no reset, unlike the SATA mode in the test above.
  EXPECT_FALSE(gResetRequired);

  Setup.Open({"Advanced", "Onboard Devices"});
  Setup.Activate("LAN Controller");
  EXPECT_EQ(Board().Lan, 0);
  // The leading spaces are part of the label, by which the row is found.
  Setup.FocusRow("    Color (hex)");
  rig::Type(u"abc123\r");
  EXPECT_EQ(Board().LightingColour, 0xABC123U);

  Setup.Open({"Main", "System Identity"});
  Setup.FocusRow("System Name");
  // Three backspaces cut the old name down to "Desk", and " 2" is added before Enter commits it.
  rig::Type(u"\b\b\b 2\r");
  EXPECT_EQ(std::u16string(Board().SystemName), u"Desk 2");
  // Typed without Enter. Leaving the row drops the text, whereas leaving the number above
  // committed it.
  rig::Type(u"x");
  Press(SCAN_DOWN);
  EXPECT_EQ(Setup.ValueOf("System Name"), "Desk 2") << "a string that was not committed goes back";
}

TEST_F(AdvancedMode, PointerWorksDropDownsAndSwitches) {
  Setup.Open({"Advanced", "Onboard Devices"});
  // Clicking the shown value opens its list, and the second click picks from it.
  Setup.Click("Breathing");
  Setup.Click("Steady");
  EXPECT_EQ(Board().Lighting, 2);
  Setup.Click("Off");
  EXPECT_EQ(Board().HdAudio, 0);
  // A click on the label moves the focus and changes nothing. The wheel then moves it one row
  // down.
  Setup.Click("Board Lighting");
  EXPECT_EQ(Setup.Focused(), "Board Lighting | Steady");
  Setup.Wheel(-1);
  EXPECT_THAT(Setup.Focused(), StartsWith("    Color"));
}

TEST_F(AdvancedMode, NumberOutOfRangeIsRefusedEvenWhenAHotKeyTakesTheFocus) {
  Setup.Open({"Advanced", "USB Configuration"});
  Setup.FocusRow("Transfer Time-out (seconds)");
  rig::Type(u"99");
  // F1 would take the focus from an unfinished number. The refusal comes first, the help opens
  // once that is closed, and the row ends on its old value of 20.
  Press(SCAN_F1);
  EXPECT_TRUE(Setup.Shows("Invalid Input Range"));
  rig::Type(u"\r");
  EXPECT_TRUE(Setup.Shows("General Help"));
  Press(SCAN_ESC);
  EXPECT_EQ(Setup.Focused(), "Transfer Time-out (seconds) | 20");
}

TEST_F(AdvancedMode, DriversRefusalRestoresTheOldValue) {
  Setup.Open({"Tweaker"});
  Setup.Choose("DRAM Voltage", "1.600 V");
  EXPECT_TRUE(Setup.Shows("Voltage Too High"));
  rig::Type(u"\r");
  EXPECT_EQ(Setup.ValueOf("DRAM Voltage"), "Auto");
  EXPECT_FALSE(gResetRequired);

  Setup.Choose("CPU Core Voltage", "Manual");
  Setup.FocusRow("    Fixed Voltage (mV)");
  // The first Enter commits 1600, and the second closes the refusal. The row then has its 1200
  // back.
  rig::Type(u"1600\r\r");
  EXPECT_EQ(Setup.Focused(), "    Fixed Voltage (mV) | 1200");
}

TEST_F(AdvancedMode, BootOrderRowsSwapAndDoNotPileUpStrings) {
  Setup.Open({"Boot"});
  // Picking an option that another slot holds swaps the two: the order 1, 2, 3 becomes 3, 2, 1.
  Setup.Choose("Boot Option #1", "Third Disk");
  EXPECT_EQ(Setup.ValueOf("Boot Option #1"), "Third Disk");
  EXPECT_EQ(Setup.ValueOf("Boot Option #3"), "First Disk");

  // Counts the strings of both packages. Leaving the page and opening it again must not add to
  // either.
  const auto Strings = [] { return rig::HiiStringCount(board::SetupFormsHandle()) + rig::HiiStringCount(gHiiHandle); };
  const UINTN Before = Strings();
  Setup.Open({"Main"});
  Setup.Open({"Boot"});
  EXPECT_EQ(Strings(), Before);
  EXPECT_EQ(Setup.Focused(), "Boot Option #1 | Third Disk");

  ASSERT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  // The variable holds 16-bit numbers, low byte first, so the order 3, 2, 1 reads as 3, 0, 2, 0,
  // 1, 0.
  EXPECT_THAT(rig::VariableData(u"BootOrder"), ElementsAre(3, 0, 2, 0, 1, 0));
}

TEST_F(AdvancedMode, ABootPageKeepsItsRowsUntilTheOptionsChange) {
  Setup.Open({"Boot"});
  const CElement* Third = Setup.Find("Boot Option #3");
  ASSERT_NE(Third, nullptr);
  Press(SCAN_RIGHT);
  Press(SCAN_LEFT);
  // The same address means that the page was kept, not built again with equal text.
  EXPECT_EQ(Setup.Find("Boot Option #3"), Third);

  Press(SCAN_RIGHT);
  // Changed while another page is shown, so the boot page meets it on return. Its rows are then
  // built anew, and Third must not be used any more.
  gBootOptions.back().Attributes |= LOAD_OPTION_HIDDEN;
  Press(SCAN_LEFT);
  EXPECT_TRUE(Setup.Shows("Boot Option #2"));
  EXPECT_FALSE(Setup.Shows("Boot Option #3"));
  EXPECT_FALSE(Setup.Shows("Third Disk"));
}

TEST_F(AdvancedMode, APageSwitchStartsWithTheOldPageWhereItWas) {
  rig::RemoveProtocol(HARDWARE_MONITOR_PROTOCOL::kGuid);  // so that the read-outs stand still
  rig::RunFor(10s);
  const std::vector<UINT32> Before = rig::DisplayPixels();
  // The rows compared start at the second one, because the first has the focus and may change its
  // look with the key.
  const int RowsBelowTheFocus = Setup.Find("System Date")->GetAbsY();
  // Taking the count also clears it, so what follows is measured from here.
  rig::TakeWrittenPixelCount();

  // The key and the frame that it makes, before any step of the slide.
  rig::QueueKey(SCAN_RIGHT);
  // Done by hand because Press would wait for the slide to end.
  GetInputManager().PollKeyboard();
  RefreshScreen();
  // A tenth of the screen is 78,643 pixels, so a full repaint in this frame would fail.
  EXPECT_LT(rig::TakeWrittenPixelCount(), 1024U * 768 / 10);
  const std::vector<UINT32> After = rig::DisplayPixels();
  // Compares each third pixel both ways. The pixels lie row by row, 1024 to a row.
  for (int Y = RowsBelowTheFocus; Y < 570; Y += 3) {
    for (int X = 0; X < 830; X += 3)
      ASSERT_EQ(After[Y * 1024 + X], Before[Y * 1024 + X]) << X << ", " << Y;
  }

  Setup.Settle();
  EXPECT_THAT(Setup.Focused(), StartsWith("Overclock Tuner"));
  EXPECT_FALSE(Setup.Shows("System Date"));
}

TEST_F(AdvancedMode, BootOverrideBootsAndComesBackUnlessAResetIsDue) {
  Setup.Open({"Boot"});
  Setup.FocusRow("Second Disk");
  const std::vector<UINT32> Picture = rig::DisplayPixels();
  Setup.Activate("Second Disk");
  EXPECT_THAT(Booted, ElementsAre(2));
  // After the option returns, the screen must be exactly as it was before the boot.
  EXPECT_TRUE(rig::DisplayPixels() == Picture);

  Setup.Open({"Advanced"});
  // This change needs a reset, so the same row now asks first, and Booted still holds the one
  // earlier boot.
  Setup.Choose("IOMMU", "Disabled");
  Setup.Open({"Boot"});
  Setup.Activate("Second Disk");
  EXPECT_TRUE(Setup.Shows("Save configuration and reset?"));
  EXPECT_THAT(Booted, ElementsAre(2));
}

// A boot order slot's list and the buttons of a question open over the Boot Override rows, which boot at a click. The
// second click of a double click that closes them boots nothing, and a click once the moment has passed does.
TEST_F(AdvancedMode, TheClickThatClosesAListOrADialogIsTheLastThatItTakes) {
  const auto DoubleClick = [&](const CElement& Target) {
    // The centre is worked out before the first click, since that click closes the list or dialog
    // to which Target belongs.
    const int X = Target.GetAbsX() + Target.GetWidth() / 2;
    const int Y = Target.GetAbsY() + Target.GetHeight() / 2;
    rig::RunFor(1s);  // as a person reads first
    Setup.MoveTo(X, Y);
    // The hand does not stop to read between the two clicks.
    for (int Click = 0; Click < 2; ++Click) {
      Setup.PlacePointer(X, Y, true);
      rig::RunFor(10ms);
      Setup.PlacePointer(X, Y, false);
      rig::RunFor(90ms);
    }
    rig::RunFor(2s);
    EXPECT_THAT(Booted, ElementsAre());
    // A later click on the same spot must boot. Without this, the check before it would also pass
    // if no boot row lay there.
    Setup.Click(X, Y);
    EXPECT_EQ(Booted.size(), 1u) << "a boot option lies beneath";
    Booted.clear();
  };
  const rig::Bytes BootOrder = rig::FindVariable(u"BootOrder")->Data;
  Setup.Open({"Boot"});

  Setup.Activate("Boot Option #2");
  // The open list has the focus, so its widget is found through the focused node. The cast to a
  // reference throws if anything else is there, and the test then fails. The last row is Third
  // Disk.
  DoubleClick(
      *dynamic_cast<CPopupSelect&>(*FindFocusedNode(*GetShownTree())->Widget).GetList().GetRows().back()->GetElement());
  EXPECT_EQ(Setup.ValueOf("Boot Option #2"), "Third Disk");
  EXPECT_EQ(rig::FindVariable(u"BootOrder")->Data, BootOrder) << "the change waits for a save";

  Press(SCAN_END);
  Press(SCAN_F5);
  ASSERT_TRUE(Setup.Shows("Load Optimized Defaults"));
  DoubleClick(*Setup.Find("Cancel"));
  EXPECT_FALSE(Setup.Shows("Load Optimized Defaults"));
}

TEST_F(AdvancedMode, MissingShellIsReported) {
  Setup.Open({"Tool", "Launch EFI Shell from a Drive"});
  EXPECT_TRUE(Setup.Shows("WARNING"));
}

TEST_F(AdvancedMode, EitherWayOfChoosingALanguageRelabelsTheScreen) {
  // First way: the language button in the bar. The second, further down, is the "-" key on the
  // System Language row.
  Setup.Click("English");
  Setup.Click("Français");
  EXPECT_FALSE(Setup.Shows("Hardware Monitor"));
  EXPECT_FALSE(Setup.Shows("English"));
  EXPECT_THAT(Setup.Focused(), testing::EndsWith("| Français"));
  // The variable is written as soon as the language is chosen, without a save. The comparison
  // relies on the terminator stored with it.
  EXPECT_STREQ(reinterpret_cast<const char*>(rig::VariableData(u"PlatformLang").data()), "fr-FR");

  rig::Type(u"-");
  EXPECT_TRUE(Setup.Shows("Hardware Monitor"));
  EXPECT_EQ(Setup.Focused(), "System Language | English");
}

TEST_F(AdvancedMode, TimeRowFollowsTheClock) {
  const std::string Before = Setup.ValueOf("System Time");
  rig::RunFor(2s);
  EXPECT_THAT(Before, StartsWith("09:26:5"));
  // Comparing as text works because the fields have a fixed width: "09:26:59" sorts before
  // "09:27:01".
  EXPECT_GT(Setup.ValueOf("System Time"), Before);
}

TEST_F(AdvancedMode, DateAndTimeRowsAreSetFromTheKeyboard) {
  const auto Clock = [] {
    EFI_TIME Time{};
    gRT->GetTime(&Time, nullptr);
    return Time;
  };
  Setup.FocusRow("System Date");
  rig::Type(u"\r");  // day, month and year
  EXPECT_TRUE(Setup.Shows("The date of the real-time clock")) << "the row keeps its help while the editor is open";
  // The editor opens within the page and pushes the next row below its buttons, rather than
  // covering it.
  EXPECT_GE(Setup.Find("System Time")->GetAbsY(), Setup.Find("Cancel")->GetBounds().Bottom);
  // Right goes from the day to the month, and Up raises it from 3 to 4. The clock is set at the
  // Enter that follows.
  Press(SCAN_RIGHT);
  Press(SCAN_UP);
  rig::SaveScreenshot("date_row_open");
  rig::Type(u"\r");
  EXPECT_EQ(Clock().Month, 4);
  EXPECT_THAT(Setup.Focused(), StartsWith("System Date"));

  Setup.FocusRow("System Time");
  rig::Type(u"\r");
  Press(SCAN_DOWN);
  rig::SaveScreenshot("time_row_open");
  // Esc closes the editor alone. The lowered hour is dropped, and the question about quitting must
  // not appear.
  Press(SCAN_ESC);
  EXPECT_EQ(Clock().Hour, 9) << "Esc sets nothing";
  EXPECT_FALSE(Setup.Shows("Quit without saving?"));
  EXPECT_THAT(Setup.Focused(), StartsWith("System Time"));
}

// The open panel pauses the page's refresh, while the clock goes on.
TEST_F(AdvancedMode, ADateOrTimeSetKeepsTheOtherHalfOfTheClockGoing) {
  const auto Clock = [] {
    EFI_TIME Time{};
    gRT->GetTime(&Time, nullptr);
    return Time;
  };
  // Seconds since midnight, so a carry into the minutes does not matter: 09:26:55 to 09:28:25 is
  // 90.
  const auto Seconds = [](const EFI_TIME& Time) { return (Time.Hour * 60 + Time.Minute) * 60 + Time.Second; };
  Setup.FocusRow("System Date");
  rig::Type(u"\r");
  const EFI_TIME Opened = Clock();
  rig::RunFor(90s);
  Press(SCAN_UP);
  rig::Type(u"\r");
  EFI_TIME Set = Clock();
  EXPECT_EQ(Set.Day, Opened.Day + 1);
  // Writing back the time at which the editor opened would give about 0. The two seconds of slack
  // are for the keys and the settling.
  EXPECT_THAT(Seconds(Set) - Seconds(Opened), testing::AllOf(testing::Ge(90), testing::Le(92)));

  Setup.FocusRow("System Time");
  rig::Type(u"\r");
  rig::RunFor(90s);
  // The extra 90 seconds do not reach the next hour, so a rise of one comes from this key.
  Press(SCAN_UP);
  rig::Type(u"\r");
  Set = Clock();
  EXPECT_EQ(Set.Day, Opened.Day + 1) << "the date is not taken back either";
  EXPECT_EQ(Set.Hour, Opened.Hour + 1);
}

TEST_F(AdvancedMode, MovingTheFocusRepaintsLittleAndAStillPageNothing) {
  rig::RemoveProtocol(HARDWARE_MONITOR_PROTOCOL::kGuid);  // so that the read-outs stand still
  Setup.Open({"Tweaker"});
  rig::RunFor(10s);  // until they show that, and the clock has passed its next minute
  rig::TakeWrittenPixelCount();
  Press(SCAN_DOWN);
  // A quarter of the screen is 196,608 pixels. Taking the count here also starts the next one from
  // zero.
  EXPECT_LT(rig::TakeWrittenPixelCount(), 1024U * 768 / 4);
  rig::RunFor(3s);
  // The clock has just passed a minute, so its next change lies well beyond these three seconds.
  EXPECT_EQ(rig::TakeWrittenPixelCount(), 0U);
}

}  // namespace
