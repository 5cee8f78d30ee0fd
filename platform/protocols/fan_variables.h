// The board's fan settings, "Breeze", and its preset curves, "BreezeConfig", with what it has found out about its fans.
// They live under kSetupVariableGuid unless they have a GUID here. Temperatures are in degrees Celsius.
#pragma once

#include <cstddef>

#include "platform/protocols/setup_variable.h"

inline constexpr CHAR16 kBreezeVariableName[] = u"Breeze";
inline constexpr CHAR16 kBreezeConfigVariableName[] = u"BreezeConfig";
inline constexpr CHAR16 kFanCalibrateFlagName[] = u"FanCalibrateFlag";
inline constexpr CHAR16 kMonitorFeaturesName[] = u"SetupHWMFeatures";

inline constexpr CHAR16 kFanCalibrateDataName[] = u"FanCalibrateData";
inline constexpr EFI_GUID kFanCalibrateDataGuid = "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid;

enum class FAN_CONTROL_MODE : UINT8 { FullSpeed = 0, Auto = 1, Pwm = 2, Dc = 3 };

enum class FAN_STORED_PROFILE : UINT8 { Standard = 0, Silent = 1, Turbo = 2, Manual = 3 };

enum class FAN_CALIBRATION : UINT32 { None = 0, Pwm = 1, Dc = 2 };

#pragma pack(push, 1)

struct FAN_VALUE_PAIR {
  UINT8 Dc;
  UINT8 Pwm;
};

// One fan header. The upper, middle and lower points make its manual curve; duties are in percent.
struct FAN_HEADER_SETTINGS {
  FAN_CONTROL_MODE Mode;
  FAN_STORED_PROFILE Profile;
  UINT8 StepUpTime;
  UINT8 StepDownTime;
  UINT8 LowSpeedLimit;  // warns at or below (this + 1) x 100 RPM; 0 never warns
  UINT8 UpperTemperature;
  UINT8 UpperDuty;
  FAN_VALUE_PAIR MiddleTemperature;
  FAN_VALUE_PAIR MiddleDuty;
  FAN_VALUE_PAIR LowerTemperature;
  FAN_VALUE_PAIR LowerDuty;
  UINT8 AllowFanOff;
  UINT8 Reserved[2];
};

struct BREEZE_VARIABLE {
  FAN_HEADER_SETTINGS Cpu;
  FAN_HEADER_SETTINGS Chassis;
};

// Duties are in PWM units (0-255); the fifth point always runs at full duty.
struct FAN_STANDARD_CURVE {
  UINT8 Temperatures[5];
  UINT8 Duties[4];
};

// The turbo curve is the standard one less its offsets, the silent curve that plus its offsets.
struct BREEZE_CONFIG_VARIABLE {
  FAN_STANDARD_CURVE CpuDc;
  FAN_STANDARD_CURVE CpuPwm;
  FAN_STANDARD_CURVE ChassisDc;
  FAN_STANDARD_CURVE ChassisPwm;
  UINT8 DcTurboOffsets[5];
  UINT8 PwmTurboOffsets[5];
  UINT8 DcSilentOffsets[5];
  UINT8 PwmSilentOffsets[5];
};

// The least duty, in percent, at which each fan turns.
struct FAN_CALIBRATE_DATA {
  UINT8 Cpu;
  UINT8 Chassis;
};

// The control type for which that duty was measured.
struct FAN_CALIBRATE_FLAG {
  FAN_CALIBRATION Cpu;
  FAN_CALIBRATION Chassis;
};

struct MONITOR_FEATURES {
  UINT8 CpuFanIsPwm;
  UINT8 Reserved1;
  UINT8 ChassisFanIsPwm;
  UINT8 Reserved2[4];
};

#pragma pack(pop)

static_assert(offsetof(BREEZE_VARIABLE, Cpu.LowSpeedLimit) == 4);
static_assert(offsetof(BREEZE_VARIABLE, Cpu.LowerDuty) == 13);
static_assert(offsetof(BREEZE_VARIABLE, Chassis) == 18);
static_assert(offsetof(BREEZE_VARIABLE, Chassis.AllowFanOff) == 33);
static_assert(offsetof(BREEZE_CONFIG_VARIABLE, DcTurboOffsets) == 36);
static_assert(sizeof(BREEZE_CONFIG_VARIABLE) == 56);
static_assert(sizeof(FAN_CALIBRATE_FLAG) == 8 && sizeof(MONITOR_FEATURES) == 7);
