/*
 * Drives the fan page as a user would, with clicks, keys and drags, and follows each choice to
 * three places: the chip's registers, the cached variable and stored variables. A preset reaches
 * the first two immediately and storage with a save. A manual curve or the fan-off box waits for
 * Apply, and Undo takes the pending edit back. The fixture enters Setup and opens the page with
 * F6, so changes to the environment must come before its SetUp unless a test wants them to happen
 * with the page open.
 */
#include "gsetup/bridge/view.h"
#include "gsetup/fans/fan_settings.h"
#include "gsetup/layouts/fan_page_layout.h"
#include "tests/host/fans/fan_fixture.h"
#include "toolkit/core/scale.h"
#include "toolkit/core/screen.h"
#include "toolkit/overlay/tool_tip.h"
#include "toolkit/text/text_label.h"

namespace {

using testing::ElementsAre;
using Layout = FanPageLayout;

class FanPage : public InSetup {
 protected:
  void SetUp() override {
    InSetup::SetUp();
    Press(SCAN_F6);
  }

  // Looks in the tree that is on screen now; the node must be in it, even if its state is Hidden.
  static ItemState StateOf(NodeId Id) {
    return *FindNode(*GetShownTree(), [Id](const ITEM_NODE& Node) { return Node.Id == Id; })->Definition.ShownState;
  }

  // Adding 50 before dividing by 100 rounds to the nearest pixel. Screen Y grows downwards, so 40
  // percent lies 60 hundredths of the height below the top of the plot.
  void DragPoint(int FromDegrees, int FromPercent, int ToDegrees, int ToPercent) {
    const auto X = [](int Degrees) { return ScaleX(Layout::kPlotX + (kFanPlotWidth * Degrees + 50) / 100); };
    const auto Y = [](int Percent) { return ScaleY(Layout::kPlotY + (kFanPlotHeight * (100 - Percent) + 50) / 100); };
    Drag(X(FromDegrees), Y(FromPercent), X(ToDegrees), Y(ToPercent));
    Settle();
  }

  void Choose(const std::string& Button) {
    Click(Button);
    Settle();
  }
};

TEST_F(FanPage, APresetReachesTheChipAtOnceAndStorageOnlyWithASave) {
  rig::SaveScreenshot("fan_page");
  EXPECT_EQ(Focused(), "Standard");
  EXPECT_EQ(StateOf(Layout::Drive), ItemState::Hidden);
  // Lower temperature, upper temperature and starting duty; 51 is 20 percent of 255.
  EXPECT_THAT(ChipRegisters(0, {0x61, 0x62, 0x63}), ElementsAre(20, 70, 51));
  const auto Before = rig::Variables();

  Choose("Turbo");
  // Register 0x64 holds the slope in eighths, so 35 means 4.375 duty steps per degree.
  EXPECT_THAT(ChipRegisters(0, {0x61, 0x62, 0x63, 0x64}), ElementsAre(15, 60, 51, 35));
  EXPECT_EQ(CachedBreeze().Cpu.Mode, FAN_CONTROL_MODE::Dc);
  Choose("Full Speed");
  EXPECT_THAT(ChipRegisters(0, {0x63}), ElementsAre(0xFF));
  EXPECT_TRUE(rig::Variables() == Before);

  Press(SCAN_ESC);
  Press(SCAN_F6);
  EXPECT_EQ(Focused(), "Full Speed");
  Choose("Exit (ESC)");
  Press(SCAN_F10);
  Click("Ok");
  EXPECT_EQ(StoredBreeze().Cpu.Mode, FAN_CONTROL_MODE::FullSpeed);
  // Full speed is stored as a mode, and the profile field keeps the last preset chosen before it.
  EXPECT_EQ(StoredBreeze().Cpu.Profile, FAN_STORED_PROFILE::Turbo);
}

TEST_F(FanPage, TheChassisFanOffersDriveAndFanOff) {
  Choose("CHA1 FAN");
  EXPECT_EQ(Focused(), "Standard");
  EXPECT_EQ(StateOf(Layout::FanOff), ItemState::Grayed);
  Choose("Manual");
  Click(331, 541);
  Choose("Undo");
  // Undo must have cleared the first click; otherwise this one would switch the option off again
  // and Apply would store 0.
  Click(331, 541);
  rig::SaveScreenshot("fan_page_chassis");
  EXPECT_THAT(ChipRegisters(0, {0x68}), ElementsAre(0x80));
  Choose("Apply");
  // With fan-off allowed, register 0x68 takes the lower temperature in place of 0x80.
  EXPECT_THAT(ChipRegisters(0, {0x68}), ElementsAre(CachedBreeze().Chassis.LowerTemperature.Pwm));
  EXPECT_EQ(CachedBreeze().Chassis.AllowFanOff, 1);

  Choose("DC");
  EXPECT_EQ(CachedBreeze().Chassis.Mode, FAN_CONTROL_MODE::Dc);
  // The same bit of the board register is clear for DC and set for PWM. DC also hides the fan-off
  // choice and puts 0x68 back to 0x80.
  EXPECT_EQ(rig::Register(rig::Space::Memory, 0xFEC30000) & 8, 0U);
  EXPECT_THAT(ChipRegisters(0, {0x68}), ElementsAre(0x80));
  EXPECT_EQ(StateOf(Layout::FanOff), ItemState::Hidden);
  Choose("PWM");
  EXPECT_EQ(CachedBreeze().Chassis.Mode, FAN_CONTROL_MODE::Pwm);
  EXPECT_EQ(rig::Register(rig::Space::Memory, 0xFEC30000) & 8, 8U);
  EXPECT_EQ(rig::Register(rig::Space::Memory, 0xFEC30008) & 8, 0U);
}

TEST_F(FanPage, TheKeyboardReachesTheFansAndOptimizeAll) {
  Press(SCAN_LEFT);
  Type(u"\r");
  // 46 is 18 percent of 255, rounded up from 45.9.
  EXPECT_EQ(GetLiveFanProfile(FanKind::Chassis).MinimumDuty, 46);

  Press(SCAN_LEFT);
  Press(SCAN_LEFT);
  EXPECT_EQ(Focused(), "CHA1 FAN");
  // Presets stay grayed while the focus is on a fan; Enter picks the fan and makes them reachable.
  EXPECT_EQ(StateOf(Layout::Turbo), ItemState::Grayed);
  rig::SaveScreenshot("fan_page_choosing");
  Type(u"\r");
  Press(SCAN_RIGHT);
  Type(u"\r");
  EXPECT_EQ(CachedBreeze().Chassis.Profile, FAN_STORED_PROFILE::Silent);
  EXPECT_EQ(CachedBreeze().Cpu.Profile, FAN_STORED_PROFILE::Standard);
}

TEST_F(FanPage, TheKeyboardMovesThePointsOfAManualCurve) {
  Choose("Manual");
  const FAN_CURVE Before = GetLiveFanProfile(FanKind::Cpu).Manual;
  // A point of the curve has no text, so the empty name means that the focus has reached the plot.
  for (const char* Next : {"Exit (ESC)", "CPU FAN", "Optimize All", ""}) {
    Type(u"\t");
    EXPECT_EQ(Focused(), Next);
  }
  Press(SCAN_UP);
  Press(SCAN_RIGHT);
  EXPECT_EQ(StateOf(Layout::Apply), ItemState::Normal);
  Type(u"\t");
  Press(SCAN_DOWN);
  EXPECT_EQ(Focused(), "") << "the next point";
  Choose("Apply");
  const FAN_CURVE After = GetLiveFanProfile(FanKind::Cpu).Manual;
  // The first point the keyboard reaches is index 1, and Tab goes on to index 2. That one only
  // moves down, so its temperature must not change.
  EXPECT_EQ(After.Temperature[1], Before.Temperature[1] + 1);
  EXPECT_GT(After.Duty[1], Before.Duty[1]);
  EXPECT_LT(After.Duty[2], Before.Duty[2]);
  EXPECT_EQ(After.Temperature[2], Before.Temperature[2]);
}

TEST_F(FanPage, AManualCurveComesBackLiftedToTheMinimumDutyAndEndingAtFullSpeed) {
  // As another screen may apply it: a point below where the fan turns, and a last point below full speed.
  const FAN_CURVE Low = {{0, 30, 50, 70, 75}, {0, 10, 140, 200, 100}};
  Choose("CHA1 FAN");
  Choose("Manual");
  ApplyFanSettings(FanKind::Chassis, FanPreset::Manual, Low, FanControlType::Pwm, false);
  // Switching the control type and back makes the page load the curve again from what was stored.
  Choose("DC");
  Choose("PWM");
  const FAN_PROFILE_RECORD& Live = GetLiveFanProfile(FanKind::Chassis);
  EXPECT_EQ(Live.Preset, FanPreset::Manual);
  const INT32 Least = Live.MinimumDuty;
  // The duty of 140 also comes back as the minimum, so the minimum here is at least 140 and lies
  // below the fourth point. The last point rises from 100 to full duty.
  EXPECT_THAT(Live.Manual.Duty, ElementsAre(Least, Least, Least, testing::Gt(Least), kFanFullDuty));
}

TEST_F(FanPage, WorksWithoutTheChip) {
  // The chip goes away while the page is open; the choice must still reach the cached variable.
  rig::RemoveProtocol(FAN_CONTROL_PROTOCOL::kGuid);
  Choose("Silent");
  EXPECT_EQ(CachedBreeze().Cpu.Profile, FAN_STORED_PROFILE::Silent);
}

TEST_F(FanPage, APointsTooltipWearsTheSetupsColoursBeforeAnyHover) {
  const CToolTip& Tip = *GetScreenController().GetToolTip();
  EXPECT_EQ(Tip.GetElement()->GetBackgroundColour(), Theme::kRaised);
  EXPECT_EQ(Tip.GetLabel().GetElement()->GetTextColour(), Theme::kInk);
}

class FanPageAtResolution : public FanPage, public testing::WithParamInterface<rig::RESOLUTION> {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, which opens the page in the mode then in force.
    rig::SetDisplayModes({GetParam()});
    FanPage::SetUp();
  }
};

TEST_P(FanPageAtResolution, ADraggedCurveWaitsForApplyAndUndoPutsItBack) {
  Choose("Manual");
  // A point dropped where it was picked up is no change, so Apply stays grayed.
  DragPoint(30, 40, 30, 40);
  EXPECT_EQ(StateOf(Layout::Apply), ItemState::Grayed);

  DragPoint(30, 40, 10, 25);
  rig::SaveScreenshot("fan_page_dragged_" + std::to_string(GetParam().Height));
  EXPECT_EQ(StateOf(Layout::Apply), ItemState::Normal);
  Choose("Undo");
  EXPECT_EQ(StateOf(Layout::Apply), ItemState::Grayed);

  DragPoint(30, 40, 20, 30);
  // The chip still has the old point, 30 degrees and 102 (40 percent), while the drag is pending.
  EXPECT_THAT(ChipRegisters(0, {0x61, 0x63}), ElementsAre(30, 102));
  Choose("Apply");
  // 30 percent of 255 is 76.5, programmed as 77.
  EXPECT_THAT(ChipRegisters(0, {0x61, 0x62, 0x63}), ElementsAre(20, 70, 77));
  const ByteSpan Points = BytesOf(CachedBreeze().Cpu).subspan(5, 10);
  // Upper temperature and duty come first, then pairs with the DC value before the PWM value. The
  // drag changes the DC halves to 20 degrees and 30 percent, while the PWM halves stay at 30 and
  // 60.
  EXPECT_EQ(rig::Bytes(Points.begin(), Points.end()), (rig::Bytes{70, 100, 50, 50, 55, 75, 20, 30, 30, 60}));
  EXPECT_EQ(Focused(), "Manual");
}

INSTANTIATE_TEST_SUITE_P(, FanPageAtResolution, testing::Values(rig::RESOLUTION{1024, 768}, rig::RESOLUTION{800, 600}));

}  // namespace
