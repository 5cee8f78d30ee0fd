// Turns the board's fan variables into profile records, and a manual curve back into those variables.
#pragma once

#include <optional>

#include "platform/protocols/fan_profile.h"
#include "platform/protocols/fan_variables.h"

// Everything that a fan's profiles are made from.
struct FAN_VARIABLES {
  // The two given, and the board's findings from storage.
  static FAN_VARIABLES With(const BREEZE_VARIABLE& Settings, const BREEZE_CONFIG_VARIABLE& Curves);

  BREEZE_VARIABLE Settings = {};
  BREEZE_CONFIG_VARIABLE Curves = {};
  std::optional<FAN_CALIBRATE_DATA> Calibration;
  FAN_CALIBRATE_FLAG CalibratedFor = {};
  MONITOR_FEATURES Features = {};
};

// As set, or else as the board has detected the fan.
bool UsesPwmProfile(const FAN_VARIABLES& Variables, FanKind Kind);

FAN_PROFILE_RECORD BuildFanProfile(const FAN_VARIABLES& Variables, FanKind Kind, bool Pwm);

// Keeps the curve's three inner points.
void StoreManualCurve(FAN_HEADER_SETTINGS& Header, bool Pwm, const FAN_CURVE& Points, INT32 MinimumDuty);
