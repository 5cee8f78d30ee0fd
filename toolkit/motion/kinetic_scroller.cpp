#include "toolkit/motion/kinetic_scroller.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr double kDeceleration = 1400;  // pixels per second, each second
constexpr double kShortestGlideSeconds = 0.5;
// Far beyond any hand. Two moves reported within one pass can measure more, and the glide must stay within an int.
constexpr double kTopSpeed = 50000;

int WholeSpeed(double Velocity) {
  return static_cast<int>(std::clamp(Velocity, -kTopSpeed, kTopSpeed));
}

double SecondsToStop(int Speed) {
  return std::abs(Speed) / kDeceleration;
}

int RestingPlace(int Start, int Speed, int SnapStep) {
  const int End = static_cast<int>(Start + Speed * SecondsToStop(Speed) / 2);
  if (SnapStep == 0)
    return End;
  const int Step = Speed < 0 ? -SnapStep : SnapStep;
  return Step * ((End + Step / 2) / Step);
}

}  // namespace

CKineticScroller::CKineticScroller(CElement* Target, DragAxes Axes) : mTracker(Target, Axes) {
  mGlide.OnStep = [this](double Progress) { Apply(Progress); };
}

void CKineticScroller::SetLimits(const LIMITS& X, const LIMITS& Y) {
  mTracker.XLimits = X;
  mTracker.YLimits = Y;
}

void CKineticScroller::Start() {
  Halt();
  mTracker.Start();
}

void CKineticScroller::Fling() {
  // A release whose press went elsewhere must not throw with the speed of an earlier drag.
  if (!mTracker.IsActive())
    return;
  mTracker.Stop();
  const VELOCITY Velocity = mTracker.GetVelocity();
  const int SpeedX = mTracker.Axes == DragAxes::Vertical ? 0 : WholeSpeed(Velocity.X);
  const int SpeedY = mTracker.Axes == DragAxes::Horizontal ? 0 : WholeSpeed(Velocity.Y);
  if ((SpeedX == 0 && SpeedY == 0) || !mTracker.Target)
    return;

  mStartX = mTracker.Target->GetX();
  mStartY = mTracker.Target->GetY();
  mEndX = RestingPlace(mStartX, SpeedX, SnapStepX);
  mEndY = RestingPlace(mStartY, SpeedY, SnapStepY);
  const double Seconds = std::max({SecondsToStop(SpeedX), SecondsToStop(SpeedY), kShortestGlideSeconds});
  mGlide.DurationMs = static_cast<UINT32>(Seconds * 1000);
  mGlide.Start();
}

// A glide that has run into its limits is over, or it would keep pulling the target back from wherever keys put it.
void CKineticScroller::Apply(double Progress) {
  const int X = mTracker.XLimits.Clamp(Interpolate(mStartX, mEndX, Progress));
  const int Y = mTracker.YLimits.Clamp(Interpolate(mStartY, mEndY, Progress));
  mTracker.MoveTarget(X, Y);
  if (X == mTracker.XLimits.Clamp(mEndX) && Y == mTracker.YLimits.Clamp(mEndY))
    Halt();
}
