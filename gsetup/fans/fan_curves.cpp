#include "gsetup/fans/fan_curves.h"

#include <algorithm>

namespace {

constexpr INT32 kFullScale = 100;  // percent, and the degrees that a plot spans
constexpr INT32 kFullDuty = 255;
constexpr INT32 kLeastGapDegrees = 5;

// To the nearest whole number, halves upward.
INT32 Rescale(INT32 Value, INT32 From, INT32 To) {
  return (2 * Value * To + From) / (2 * From);
}

}  // namespace

INT32 PercentToDuty(INT32 Percent) {
  return Rescale(Percent, kFullScale, kFullDuty);
}

INT32 DutyToPercent(INT32 Duty) {
  return Rescale(Duty, kFullDuty, kFullScale);
}

void ClampFanCurve(INT32 (&Temperatures)[kFanCurvePoints], INT32 Base) {
  auto& [First, Lower, Middle, Upper, Last] = Temperatures;
  First = Base;
  for (INT32 Least = Base; INT32 * Point : {&Lower, &Middle, &Upper, &Last}) {
    *Point = std::max(*Point, Least);
    Least += kLeastGapDegrees;
  }
  Last = std::min(Last, kHottestFanPoint);
  Upper = std::min(Upper, Last);
  Middle = std::min(Middle, Upper - kLeastGapDegrees);
  Lower = std::min(Lower, Middle - kLeastGapDegrees);
}

void FanCurveToPixels(FAN_CURVE& Curve, int Width, int Height) {
  for (INT32& Temperature : Curve.Temperature)
    Temperature = Rescale(Temperature, kFullScale, Width);
  for (INT32& Duty : Curve.Duty)
    Duty = Rescale(kFullScale - DutyToPercent(Duty), kFullScale, Height);
}

void PixelsToFanCurve(FAN_CURVE& Curve, int Width, int Height) {
  for (INT32& X : Curve.Temperature)
    X = Rescale(X, Width, kFullScale);
  for (INT32& Y : Curve.Duty)
    Y = PercentToDuty(Rescale(Height - Y, Height, kFullScale));
}

FAN_PROFILE_RECORD FanCurvesToPixels(FAN_PROFILE_RECORD Record, int Width, int Height) {
  for (FAN_CURVE* Curve : {&Record.Standard, &Record.Turbo, &Record.Silent, &Record.FullSpeed, &Record.Manual})
    FanCurveToPixels(*Curve, Width, Height);
  return Record;
}
