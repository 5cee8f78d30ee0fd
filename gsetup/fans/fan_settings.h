// Keeps the two fans' settings in step between the cached "Breeze" variable, the profile records and the fan chip.
#pragma once

#include "platform/protocols/fan_profile.h"

// Rebuilds every record from the cached variables and publishes the CPU fan's.
void SyncFanVariables();

// The curves and choices that are in force.
const FAN_PROFILE_RECORD& GetLiveFanProfile(FanKind Kind);

// Makes the fan's DC or PWM profile its live record. For the chassis fan it also switches the header's drive.
void LoadFanProfile(FanKind Kind, bool Pwm);

// Reaches the chip at once, and storage with the next save. The points and FanOff count only for the manual preset.
void ApplyFanSettings(FanKind Kind, FanPreset Preset, const FAN_CURVE& Points, FanControlType Type, bool FanOff);
