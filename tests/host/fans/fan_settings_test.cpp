/*
 * Tests the calculations under the fan page: turning profiles into register writes, moving curves
 * between duty units, percentages and pixels, and building profiles from stored bytes. A recording
 * chip captures the exact order of writes, and the simulated chip shows which speed a programmed
 * curve yields. Duties run from 0 to 255 inside the code and from 0 to 100 in the stored settings.
 * The chip used by one test stays a shared global, so each test that programs registers installs
 * its own first.
 */
#include "board/fans/fan_chip.h"
#include "gsetup/fans/fan_curves.h"
#include "gsetup/fans/fan_profiles.h"
#include "gsetup/fans/fan_programming.h"
#include "tests/host/fans/fan_fixture.h"

namespace {

using testing::ElementsAre;

struct WRITE {
  int Bank, Register, Value;
  bool operator==(const WRITE&) const = default;
};

void PrintTo(const WRITE& Write, std::ostream* Out) {
  *Out << std::hex << Write.Bank << ':' << Write.Register << '=' << Write.Value;
}

// Fills up across calls; a test takes the list with std::exchange, so the next sequence starts
// from an empty one.
std::vector<WRITE> gWrites;

// Every register reads as 0x81, so that the bits which a sequence must keep show.
FAN_CONTROL_PROTOCOL gRecordingChip = {.ReadRegister = [](UINT8, UINT8, UINT8* Value) { *Value = 0x81; },
                                       .WriteRegister =
                                           [](UINT8 Bank, UINT8 Register, UINT8 Value) {
                                             gWrites.push_back({Bank, Register, Value});
                                           }};

TEST(FanProgramming, WritesEachSequenceInOrder) {
  rig::Install(&gRecordingChip);
  FAN_PROFILE_RECORD Profile = {.Standard = {{20, 40, 70, 75, 75}, {51, 151, 255, 255, 255}},
                                .Silent = {{30, 60, 70, 75, 75}, {51, 255, 255, 255, 255}},
                                .Manual = {{0, 30, 50, 60, 75}, {51, 60, 100, 200, 255}}};
  // clang-format off
  ProgramCpuFanPreset(Profile, FanPreset::Standard);  // slopes of 5.0 and 3.375
  // Register 0x11 of bank 2 is cleared before the new points go in and set again after them. The
  // closing pair on 0x0A raises bit 7 and drops it again, keeping bit 0 as it was read.
  EXPECT_EQ(std::exchange(gWrites, {}), (std::vector<WRITE>{
      {2, 0x11, 0}, {0, 0x60, 0x80}, {0, 0x61, 20}, {0, 0x62, 70}, {0, 0x63, 51}, {0, 0x64, 40}, {0, 0x65, 0},
      {2, 0x10, 40}, {2, 0x13, 0}, {2, 0x11, 0xF3}, {2, 0x15, 0}, {2, 0x19, 0},
      {0, 0x15, 0x81}, {0, 0x0A, 0x81}, {0, 0x0A, 0x01}}));

  Profile.ControlType = FanControlType::Pwm;
  // 204 / 30 is 6.8, cut to 54 eighths, or 0x36. The curve is already at full duty at 60 degrees,
  // so one slope is enough. Although fan-off is requested, register 0x68 stays at 0x80 for this
  // preset.
  ProgramChassisFanPreset(Profile, FanPreset::Silent, true);  // 6.75
  EXPECT_EQ(std::exchange(gWrites, {}), (std::vector<WRITE>{
      {0, 0x68, 0x80}, {0, 0x69, 30}, {0, 0x6A, 60}, {0, 0x6B, 51}, {0, 0x6C, 0x36}, {0, 0x6D, 0},
      {2, 0x21, 0}, {2, 0x25, 0}, {2, 0x29, 0},
      {0, 0x16, 0x81}, {0, 0x0A, 0x81}, {0, 0x0A, 0x01}}));

  // Programming starts at the second point, 30 degrees and duty 60. The slopes are 40 / 20 and 100
  // / 10, or 16 and 80 eighths, which makes the difference 64. The fan-off temperature is written
  // last, after the curve has been loaded.
  ProgramChassisFanPreset(Profile, FanPreset::Manual, true);  // 2.0 and 10.0
  EXPECT_EQ(std::exchange(gWrites, {}), (std::vector<WRITE>{
      {2, 0x21, 0}, {0, 0x69, 30}, {0, 0x6A, 60}, {0, 0x6B, 60}, {0, 0x6C, 0x80 | 16},
      {2, 0x20, 50}, {2, 0x23, 0}, {2, 0x21, 0x80 | 64}, {2, 0x25, 0}, {2, 0x29, 0},
      {0, 0x16, 0x81}, {0, 0x0A, 0x81}, {0, 0x0A, 0x01}, {0, 0x68, 30}}));

  ProgramCpuFanPreset(Profile, FanPreset::FullSpeed);
  EXPECT_EQ(gWrites, (std::vector<WRITE>{{0, 0x60, 0x80}, {0, 0x63, 0xFF}, {2, 0x11, 0}, {2, 0x15, 0}, {2, 0x19, 0}}));
  // clang-format on
}

TEST(FanProgramming, CopesWithCurvesThatDoNotRiseEvenly) {
  board::StartFanChip();
  const struct {
    FanPreset Preset;
    FanControlType Type;
    FAN_CURVE Curve;
    // Points at the same temperature would divide by zero, so their slope becomes 0x7F; two such
    // slopes differ by nothing, which leaves just bit 7, 0x80. In the last case the slope would
    // fall from 10.0 to about 0.67, and one straight line is expected instead: (180 - 60) / (60 -
    // 20) = 3.0, or 24 eighths with no difference.
    int Slope, Difference;
  } kCases[] = {
      {FanPreset::Standard, FanControlType::Dc, {{40, 40, 40}, {51, 100}}, 0x7F, 0x80},
      {FanPreset::Standard, FanControlType::Pwm, {{40, 40}, {51}}, 0x7F, 0},
      {FanPreset::Manual, FanControlType::Dc, {{0, 40, 40, 40}, {0, 60, 100, 200}}, 0x7F, 0x80},
      {FanPreset::Manual, FanControlType::Dc, {{0, 20, 30, 60}, {0, 60, 160, 180}}, 24, 0x80},
  };
  for (const auto& Case : kCases) {
    // The same curve serves as both Standard and Manual, so the preset alone decides how it is
    // read.
    ProgramCpuFanPreset({.ControlType = Case.Type, .Standard = Case.Curve, .Manual = Case.Curve}, Case.Preset);
    EXPECT_THAT(ChipRegisters(0, {0x64}), ElementsAre(Case.Slope));
    EXPECT_THAT(ChipRegisters(2, {0x11}), ElementsAre(Case.Difference));
  }
}

TEST(SimulatedFanChip, SpeedsFollowTheProgrammedCurve) {
  board::StartFanChip();
  const FAN_PROFILE_RECORD Profile = {.Standard = {{20, 40, 70}, {51, 151}},
                                      .Manual = {{0, 30, 50, 60, 75}, {51, 62, 102, 202, 255}}};
  ProgramChassisFanPreset(Profile, FanPreset::Manual, true);
  // Temperatures are in tenths of a degree. At 29.9 the fan is still off, and at 30.0 it starts
  // with duty 62. At 55.1 the steep part gives 102 + 5.1 * 10 = 153. From the upper temperature,
  // 60, the fan runs at full speed, although the curve has 202 there.
  for (const auto& [Tenths, Duty] : {std::pair{299, 0}, {300, 62}, {500, 102}, {551, 153}, {600, 255}})
    EXPECT_EQ(board::SimulatedFanSpeed(2, Tenths), Duty * 1500 / 255) << Tenths;

  ProgramCpuFanPreset(Profile, FanPreset::Standard);
  // Without fan-off, 10.0 degrees still gives the starting duty of 51. The profile has no third
  // duty, and the line to 70 degrees is taken to end at 255: 104 / 30 is cut to 3.375, so 48.0
  // degrees gives 151 + 8 * 3.375 = 178.
  for (const auto& [Tenths, Duty] : {std::pair{100, 51}, {400, 151}, {480, 178}})
    EXPECT_EQ(board::SimulatedFanSpeed(1, Tenths), Duty * 2400 / 255) << Tenths;
  ProgramCpuFanPreset(Profile, FanPreset::FullSpeed);
  EXPECT_EQ(board::SimulatedFanSpeed(1, 100), 2400U);
}

TEST(FanCurves, ClampKeepsThePointsApartAndBelowTheHottest) {
  INT32 Cold[] = {0, 0, 0, 0, 90};
  ClampFanCurve(Cold, 0);
  // The first point is held at 0 and the last at 75. The third and fourth are pushed up to keep
  // five degrees from the point before them.
  EXPECT_THAT(Cold, ElementsAre(0, 0, 5, 10, 75));
  INT32 Hot[] = {9, 80, 80, 80, 75};
  ClampFanCurve(Hot, 0);
  // Here the points are pushed down from the hot end instead: 75, then 70, then 65. The fourth may
  // share 75 with the last.
  EXPECT_THAT(Hot, ElementsAre(0, 65, 70, 75, 75));
}

TEST(FanCurves, EveryDegreeAndPercentSurvivesThePlot) {
  FAN_CURVE Known = {{0, 30, 50, 75, 100}, {0, 51, 128, 153, 255}};
  FanCurveToPixels(Known, 495, 246);
  // 30 degrees is 148.5 pixels of 495, rounded to 149. A duty of 51 is 20 percent and lies 80
  // percent down the plot: 196.8 of 246, rounded to 197.
  EXPECT_EQ(Known, (FAN_CURVE{{0, 149, 248, 371, 495}, {246, 197, 123, 98, 0}}));
  // Both plot sides have more than two pixels per unit, so rounding to a pixel and back can return
  // the same whole number. Duties are built from whole percentages for the same reason.
  for (INT32 Value = 0; Value <= 100; ++Value) {
    const FAN_CURVE Original = {{Value}, {PercentToDuty(Value)}};
    FAN_CURVE Curve = Original;
    FanCurveToPixels(Curve, 495, 246);
    PixelsToFanCurve(Curve, 495, 246);
    EXPECT_EQ(Curve, Original) << Value;
  }
}

TEST(FanProfiles, ComeFromTheBytesOfTheirFanAndControlType) {
  FAN_VARIABLES Variables;
  // The fields are set through raw bytes, so the test also pins the layout of the stored settings.
  auto* const Settings = reinterpret_cast<UINT8*>(&Variables.Settings);
  auto* const Curves = reinterpret_cast<UINT8*>(&Variables.Curves);
  // Where a value has a DC and a PWM form, the PWM byte is the second of the pair: 26, 28, 30 and
  // 32 here. The stored percentages 40 and 60 come back as duties 102 and 153.
  for (const auto& [Byte, Value] :
       {std::pair{18, 1}, {19, 2}, {23, 70}, {24, 100}, {26, 50}, {28, 60}, {30, 30}, {32, 40}, {33, 1}})
    Settings[Byte] = Value;
  // Five temperatures and then four duties, as the fifth duty is always full. The two copies below
  // are offsets: Turbo subtracts 1 to 5 from these temperatures, so 30 becomes 29, and Silent adds
  // 5 to 1, so 30 becomes 35.
  std::ranges::copy(std::array{30, 40, 50, 60, 70, 10, 20, 30, 40}, Curves + 27);
  std::ranges::copy(std::array{1, 2, 3, 4, 5}, Curves + 41);
  std::ranges::copy(std::array{5, 4, 3, 2, 1}, Curves + 51);
  EXPECT_FALSE(UsesPwmProfile(Variables, FanKind::Chassis));
  Variables.Features.ChassisFanIsPwm = 1;
  EXPECT_TRUE(UsesPwmProfile(Variables, FanKind::Chassis));

  const FAN_PROFILE_RECORD Pwm = BuildFanProfile(Variables, FanKind::Chassis, true);
  EXPECT_EQ(Pwm.Preset, FanPreset::Turbo);
  EXPECT_TRUE(Pwm.FanOffAvailable && Pwm.FanOff);
  EXPECT_EQ(Pwm.Turbo, (FAN_CURVE{{29, 38, 47, 56, 65}, {10, 20, 30, 40, 255}}));
  EXPECT_THAT(Pwm.Silent.Temperature, ElementsAre(35, 44, 53, 62, 71));
  EXPECT_EQ(Pwm.Manual, (FAN_CURVE{{0, 30, 50, 70, 75}, {153, 102, 153, 255, 255}}));

  Variables.Calibration = {{.Cpu = 10, .Chassis = 40}};
  Variables.CalibratedFor = {FAN_CALIBRATION::Pwm, FAN_CALIBRATION::Pwm};
  // The calibration is a percentage: 40 percent of 255 is 102.
  EXPECT_EQ(BuildFanProfile(Variables, FanKind::Chassis, true).MinimumDuty, 102);
  const FAN_PROFILE_RECORD Cpu = BuildFanProfile(Variables, FanKind::Cpu, false);
  // 10 percent would be about 26, but the CPU fan, calibrated for PWM and asked for here without
  // it, gets 51.
  EXPECT_EQ(Cpu.MinimumDuty, 51);
  EXPECT_EQ(Cpu.Preset, FanPreset::FullSpeed);
  EXPECT_EQ(Cpu.ControlType, FanControlType::Fixed);
}

TEST(FanProfiles, AStoredManualCurveKeepsTheFanTurningAndItsLastPointNeverBelowTheMinimum) {
  constexpr INT32 kMinimum = 51;  // 20 %
  // Lower and upper duty in PWM units, and the percentages stored for them.
  const std::array<std::array<INT32, 4>, 4> kCases = {{
      {102, 204, 40, 80},
      {25, 204, 20, 80},
      {102, 40, 40, 100},
      {102, kMinimum, 40, 20},
  }};
  for (const auto& [Lower, Upper, LowerPercent, UpperPercent] : kCases) {
    FAN_HEADER_SETTINGS Header = {};
    // A lower duty of 25 is lifted to the minimum of 51, stored as 20 percent. An upper duty of
    // 40, below the minimum, is stored as 100 percent and not as 20, whereas one exactly at the
    // minimum is kept.
    StoreManualCurve(Header, false, {{0, 30, 50, 60, 75}, {kMinimum, Lower, 153, Upper, 255}}, kMinimum);
    EXPECT_EQ(Header.LowerDuty.Dc, LowerPercent) << Lower;
    EXPECT_EQ(Header.UpperDuty, UpperPercent) << Upper;
    EXPECT_EQ(Header.MiddleDuty.Dc, 60);
  }
}

}  // namespace
