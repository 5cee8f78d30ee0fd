// A fan's curves, as the setup keeps them and publishes them to other drivers.
#pragma once

#include "platform/uefi/types.h"

enum class FanKind : UINT32 { Cpu = 14, Chassis = 15 };
enum class FanPreset : UINT32 { Standard = 0, Silent = 1, Turbo = 2, Manual = 3, FullSpeed = 4 };
enum class FanControlType : UINT32 { Dc = 0, Pwm = 1, Fixed = 2 };

inline constexpr size_t kFanCurvePoints = 5;

// Degrees Celsius against PWM units of 0 to 255, coldest first. A chart's copy holds plot pixels instead.
struct FAN_CURVE {
  INT32 Temperature[kFanCurvePoints];
  INT32 Duty[kFanCurvePoints];

  friend bool operator==(const FAN_CURVE&, const FAN_CURVE&) = default;
};

struct FAN_PROFILE_RECORD {
  // As a protocol, the CPU fan's record in force.
  static constexpr EFI_GUID kGuid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;

  const FAN_CURVE& CurveOf(FanPreset Which) const {
    switch (Which) {
      case FanPreset::Silent: return Silent;
      case FanPreset::Turbo: return Turbo;
      case FanPreset::Manual: return Manual;
      case FanPreset::FullSpeed: return FullSpeed;
      default: return Standard;
    }
  }

  FanKind Kind;
  FanPreset Preset;
  FanControlType ControlType;
  BOOLEAN FanOffAvailable;
  BOOLEAN FanOff;  // the manual curve starts from zero duty below its first point
  UINT8 Padding[2];
  FAN_CURVE Standard;
  FAN_CURVE Turbo;
  FAN_CURVE Silent;
  FAN_CURVE FullSpeed;
  FAN_CURVE Manual;
  INT32 BaseTemperature;
  INT32 MinimumDuty;
};
static_assert(sizeof(FAN_PROFILE_RECORD) == 224 && offsetof(FAN_PROFILE_RECORD, Manual) == 176);
