// Arithmetic on fan curves: duty units against percent, and degrees and duties against a plot's pixels.
#pragma once

#include "platform/protocols/fan_profile.h"

inline constexpr INT32 kHottestFanPoint = 75;  // of a manual curve, in degrees

INT32 PercentToDuty(INT32 Percent);
INT32 DutyToPercent(INT32 Duty);

// Starts the curve at the base temperature and keeps its inner points five degrees apart, up to the hottest.
void ClampFanCurve(INT32 (&Temperatures)[kFanCurvePoints], INT32 Base);

// In place. The plot spans 0 to 100 degrees across and 100 to 0 percent downward.
void FanCurveToPixels(FAN_CURVE& Curve, int Width, int Height);
void PixelsToFanCurve(FAN_CURVE& Curve, int Width, int Height);

// A copy with all five curves converted.
FAN_PROFILE_RECORD FanCurvesToPixels(FAN_PROFILE_RECORD Record, int Width, int Height);
