// The register sequences that put a curve into the fan chip. Without the fan-control protocol they do nothing.
#pragma once

#include "platform/protocols/fan_profile.h"

void ProgramCpuFanPreset(const FAN_PROFILE_RECORD& Profile, FanPreset Preset);

// With FanOff, a manual curve stops the fan below its first inner point.
void ProgramChassisFanPreset(const FAN_PROFILE_RECORD& Profile, FanPreset Preset, bool FanOff);
