#include "gsetup/fans/fan_programming.h"

#include <algorithm>

#include "platform/protocols/fan_control.h"
#include "platform/uefi/services.h"

namespace {

constexpr INT32 kSteepestSlope = kFanSlopeMask;

struct CURVE_POINT {
  INT32 Temperature;
  INT32 Duty;
};

CURVE_POINT PointOf(const FAN_CURVE& Curve, size_t Index) {
  return {Curve.Temperature[Index], Curve.Duty[Index]};
}

// The chip has no falling slopes.
INT32 SlopeCode(CURVE_POINT From, CURVE_POINT To) {
  if (To.Temperature <= From.Temperature)
    return kSteepestSlope;
  return std::max(To.Duty - From.Duty, 0) * kFanSlopeUnit / (To.Temperature - From.Temperature);
}

INT32 LimitedSlopeCode(CURVE_POINT From, CURVE_POINT To) {
  return std::min(SlopeCode(From, To), kSteepestSlope);
}

class FanProgrammer {
 public:
  FanProgrammer(const FAN_CONTROL_PROTOCOL& Chip, ChipFan Fan) : mChip(Chip), mFan(FAN_REGISTER_SET::Of(Fan)) {}

  void ProgramPreset(const FAN_PROFILE_RECORD& Profile, FanPreset Preset, bool FanOff) const {
    const FAN_CURVE& Curve = Profile.CurveOf(Preset);
    if (Preset == FanPreset::FullSpeed) {
      ProgramFanFullSpeed();
    } else if (Preset == FanPreset::Manual) {
      ProgramFanCurveFull(PointOf(Curve, 1), PointOf(Curve, 2), PointOf(Curve, 3));
      Write(mFan.OffTemperature, FanOff ? Curve.Temperature[1] : kFanNeverOff);
    } else if (Profile.ControlType == FanControlType::Dc) {
      ProgramFanSlopeCurve(PointOf(Curve, 0), PointOf(Curve, 1), {Curve.Temperature[2], kFanFullDuty});
    } else {
      ProgramFanLinearCurve(PointOf(Curve, 0), {Curve.Temperature[1], kFanFullDuty});
    }
  }

 private:
  void ProgramFanFullSpeed() const {
    Write(mFan.OffTemperature, kFanNeverOff);
    Write(mFan.StartDuty, kFanFullDuty);
    Write(mFan.SecondSlope, 0);
    ClearFurtherSlopes();
  }

  void ProgramFanSlopeCurve(CURVE_POINT Start, CURVE_POINT Bend, CURVE_POINT Full) const {
    const INT32 Slope = SlopeCode(Start, Bend) & kFanSlopeMask;
    Write(mFan.SecondSlope, 0);
    WritePresetRamp(Start, Full, Slope);
    WriteSecondSegment(Bend, SlopeCode(Bend, Full) - Slope);
    Latch();
  }

  void ProgramFanLinearCurve(CURVE_POINT Start, CURVE_POINT Full) const {
    WritePresetRamp(Start, Full, SlopeCode(Start, Full) & kFanSlopeMask);
    Write(mFan.SecondSlope, 0);
    ClearFurtherSlopes();
    Latch();
  }

  // A curve that flattens at its middle point becomes one straight ramp.
  void ProgramFanCurveFull(CURVE_POINT Lower, CURVE_POINT Middle, CURVE_POINT Upper) const {
    INT32 First = LimitedSlopeCode(Lower, Middle);
    INT32 Second = LimitedSlopeCode(Middle, Upper);
    if (First > Second && Upper.Temperature > Lower.Temperature)
      First = Second = LimitedSlopeCode(Lower, Upper);

    Write(mFan.SecondSlope, 0);
    WriteEnds(Lower, Upper);
    Write(mFan.Slope, (Read(mFan.Slope) & ~kFanSlopeMask) | First);
    WriteSecondSegment(Middle, Second - First);
    Latch();
  }

  void WriteEnds(CURVE_POINT Start, CURVE_POINT Full) const {
    Write(mFan.StartTemperature, Start.Temperature);
    Write(mFan.FullTemperature, Full.Temperature);
    Write(mFan.StartDuty, Start.Duty);
  }

  void WritePresetRamp(CURVE_POINT Start, CURVE_POINT Full, INT32 Slope) const {
    Write(mFan.OffTemperature, kFanNeverOff);
    WriteEnds(Start, Full);
    Write(mFan.Slope, Slope);
    Write(mFan.Hysteresis, 0);
  }

  void WriteSecondSegment(CURVE_POINT Bend, INT32 SlopeDifference) const {
    Write(mFan.SecondTemperature, Bend.Temperature);
    Write(mFan.SecondOptions, 0);
    Write(mFan.SecondSlope, SlopeDifference | kFanEnableBit);
    ClearFurtherSlopes();
  }

  void ClearFurtherSlopes() const {
    for (const FAN_REGISTER& Slope : mFan.FurtherSlopes)
      Write(Slope, 0);
  }

  void Latch() const {
    Write(mFan.Mode, Read(mFan.Mode) | kFanEnableBit);
    Write(kFanLatchRegister, Read(kFanLatchRegister) | kFanEnableBit);
    Write(kFanLatchRegister, Read(kFanLatchRegister) & ~kFanEnableBit);
  }

  UINT8 Read(FAN_REGISTER Register) const {
    UINT8 Value = 0;
    mChip.ReadRegister(Register.Bank, Register.Index, &Value);
    return Value;
  }

  void Write(FAN_REGISTER Register, INT32 Value) const {
    mChip.WriteRegister(Register.Bank, Register.Index, static_cast<UINT8>(Value));
  }

  const FAN_CONTROL_PROTOCOL& mChip;
  const FAN_REGISTER_SET mFan;
};

void ProgramFanPreset(ChipFan Fan, const FAN_PROFILE_RECORD& Profile, FanPreset Preset, bool FanOff) {
  if (const auto* Chip = LocateProtocol<FAN_CONTROL_PROTOCOL>())
    FanProgrammer(*Chip, Fan).ProgramPreset(Profile, Preset, FanOff);
}

}  // namespace

void ProgramCpuFanPreset(const FAN_PROFILE_RECORD& Profile, FanPreset Preset) {
  ProgramFanPreset(ChipFan::Cpu, Profile, Preset, false);
}

void ProgramChassisFanPreset(const FAN_PROFILE_RECORD& Profile, FanPreset Preset, bool FanOff) {
  ProgramFanPreset(ChipFan::Chassis, Profile, Preset, FanOff);
}
