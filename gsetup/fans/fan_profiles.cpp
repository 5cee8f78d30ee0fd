#include "gsetup/fans/fan_profiles.h"

#include <algorithm>

#include "engine/support/variables.h"
#include "gsetup/fans/fan_curves.h"

namespace {

constexpr INT32 kFullDuty = 255;
constexpr INT32 kFullPercent = 100;
constexpr INT32 kDcMinimumDuty = 51;
constexpr INT32 kPwmMinimumDuty = 153;
constexpr FAN_CURVE kFullSpeedCurve = {{0, 100, 100, 100, 100},
                                       {kFullDuty, kFullDuty, kFullDuty, kFullDuty, kFullDuty}};

// The points of a manual curve that are stored.
enum : size_t { kLower = 1, kMiddle, kUpper };

// The member of a record with one for each fan.
template <typename Record>
auto OfFan(const Record& Both, FanKind Kind) {
  return Kind == FanKind::Cpu ? Both.Cpu : Both.Chassis;
}

template <typename Pair>
auto& OfType(Pair& Both, bool Pwm) {
  return Pwm ? Both.Pwm : Both.Dc;
}

FAN_CURVE StandardCurve(const BREEZE_CONFIG_VARIABLE& Curves, FanKind Kind, bool Pwm) {
  const FAN_STANDARD_CURVE& Stored =
      Kind == FanKind::Cpu ? (Pwm ? Curves.CpuPwm : Curves.CpuDc) : (Pwm ? Curves.ChassisPwm : Curves.ChassisDc);
  FAN_CURVE Curve = kFullSpeedCurve;
  std::ranges::copy(Stored.Temperatures, Curve.Temperature);
  std::ranges::copy(Stored.Duties, Curve.Duty);
  return Curve;
}

FAN_CURVE Shifted(FAN_CURVE Curve, const UINT8 (&Offsets)[kFanCurvePoints], int Sign) {
  for (size_t Point = 0; Point < kFanCurvePoints; ++Point)
    Curve.Temperature[Point] = std::max(Curve.Temperature[Point] + Sign * Offsets[Point], 0);
  return Curve;
}

INT32 DutyOfSetting(INT32 Percent) {
  return PercentToDuty(std::min(Percent, kFullPercent));
}

FAN_CURVE ManualCurve(const FAN_HEADER_SETTINGS& Header, bool Pwm, INT32 Base, INT32 MinimumDuty) {
  FAN_CURVE Curve = {{Base, OfType(Header.LowerTemperature, Pwm), OfType(Header.MiddleTemperature, Pwm),
                      Header.UpperTemperature, kHottestFanPoint},
                     {MinimumDuty, DutyOfSetting(OfType(Header.LowerDuty, Pwm)),
                      DutyOfSetting(OfType(Header.MiddleDuty, Pwm)), DutyOfSetting(Header.UpperDuty), kFullDuty}};
  ClampFanCurve(Curve.Temperature, Base);
  return Curve;
}

INT32 MinimumDutyOf(const FAN_VARIABLES& Variables, FanKind Kind, bool Pwm) {
  const FAN_CALIBRATION Type = Pwm ? FAN_CALIBRATION::Pwm : FAN_CALIBRATION::Dc;
  if (Variables.Calibration && OfFan(Variables.CalibratedFor, Kind) == Type && UsesPwmProfile(Variables, Kind) == Pwm)
    return DutyOfSetting(OfFan(*Variables.Calibration, Kind));
  return Pwm ? kPwmMinimumDuty : kDcMinimumDuty;
}

FanPreset PresetOf(const FAN_HEADER_SETTINGS& Header) {
  if (Header.Mode == FAN_CONTROL_MODE::FullSpeed)
    return FanPreset::FullSpeed;
  return Header.Profile <= FAN_STORED_PROFILE::Manual ? static_cast<FanPreset>(Header.Profile) : FanPreset::Standard;
}

}  // namespace

FAN_VARIABLES FAN_VARIABLES::With(const BREEZE_VARIABLE& Settings, const BREEZE_CONFIG_VARIABLE& Curves) {
  return {
      .Settings = Settings,
      .Curves = Curves,
      .Calibration = ReadVariable<FAN_CALIBRATE_DATA>(kFanCalibrateDataName, kFanCalibrateDataGuid),
      .CalibratedFor =
          ReadVariable<FAN_CALIBRATE_FLAG>(kFanCalibrateFlagName, kSetupVariableGuid).value_or(FAN_CALIBRATE_FLAG{}),
      .Features = ReadVariable<MONITOR_FEATURES>(kMonitorFeaturesName, kSetupVariableGuid).value_or(MONITOR_FEATURES{}),
  };
}

bool UsesPwmProfile(const FAN_VARIABLES& Variables, FanKind Kind) {
  const FAN_CONTROL_MODE Mode = OfFan(Variables.Settings, Kind).Mode;
  if (Mode != FAN_CONTROL_MODE::FullSpeed && Mode != FAN_CONTROL_MODE::Auto)
    return Mode == FAN_CONTROL_MODE::Pwm;
  return (Kind == FanKind::Cpu ? Variables.Features.CpuFanIsPwm : Variables.Features.ChassisFanIsPwm) == 1;
}

FAN_PROFILE_RECORD BuildFanProfile(const FAN_VARIABLES& Variables, FanKind Kind, bool Pwm) {
  const FAN_HEADER_SETTINGS Header = OfFan(Variables.Settings, Kind);
  const BREEZE_CONFIG_VARIABLE& Curves = Variables.Curves;

  FAN_PROFILE_RECORD Record = {};
  Record.Kind = Kind;
  Record.Preset = PresetOf(Header);
  Record.ControlType = Pwm ? FanControlType::Pwm : FanControlType::Dc;
  if (Kind == FanKind::Cpu)
    Record.ControlType = FanControlType::Fixed;
  Record.FanOffAvailable = Record.ControlType == FanControlType::Pwm;
  Record.FanOff = Record.FanOffAvailable && Header.AllowFanOff;
  Record.MinimumDuty = MinimumDutyOf(Variables, Kind, Pwm);

  Record.Standard = StandardCurve(Curves, Kind, Pwm);
  Record.Turbo = Shifted(Record.Standard, Pwm ? Curves.PwmTurboOffsets : Curves.DcTurboOffsets, -1);
  Record.Silent = Shifted(Record.Standard, Pwm ? Curves.PwmSilentOffsets : Curves.DcSilentOffsets, +1);
  Record.FullSpeed = kFullSpeedCurve;
  Record.Manual = ManualCurve(Header, Pwm, Record.BaseTemperature, Record.MinimumDuty);
  return Record;
}

void StoreManualCurve(FAN_HEADER_SETTINGS& Header, bool Pwm, const FAN_CURVE& Points, INT32 MinimumDuty) {
  const auto Percent = [](INT32 Duty) { return static_cast<UINT8>(std::min(DutyToPercent(Duty), kFullPercent)); };
  OfType(Header.LowerTemperature, Pwm) = static_cast<UINT8>(Points.Temperature[kLower]);
  OfType(Header.MiddleTemperature, Pwm) = static_cast<UINT8>(Points.Temperature[kMiddle]);
  Header.UpperTemperature = static_cast<UINT8>(std::min(Points.Temperature[kUpper], kHottestFanPoint));
  OfType(Header.LowerDuty, Pwm) = Percent(std::max(Points.Duty[kLower], MinimumDuty));
  OfType(Header.MiddleDuty, Pwm) = Percent(Points.Duty[kMiddle]);
  Header.UpperDuty = Percent(Points.Duty[kUpper] < MinimumDuty ? kFullDuty : Points.Duty[kUpper]);
}
