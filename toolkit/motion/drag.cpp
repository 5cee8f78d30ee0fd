#include "toolkit/motion/drag.h"

#include <cstdlib>

#include "platform/hardware.h"
#include "platform/tsc_frequency.h"
#include "toolkit/input/input_manager.h"

namespace {

// A shorter drag is a slip of the hand.
constexpr int kThrowDistance = 10;
// The pointer travel that moves an inverted target by its own height.
constexpr int kInvertedTravel = 456;
// Taken as the time between two moves that the counter cannot tell apart.
constexpr double kShortestSampleSeconds = 0.001;

}  // namespace

int LIMITS::Clamp(int Value) const {
  if (Minimum && Value < *Minimum)
    Value = *Minimum;
  return Maximum && Value > *Maximum ? *Maximum : Value;
}

void CDragHelper::Start() {
  if (!Target)
    return;
  CInputManager& Input = GetInputManager();
  mPressX = Input.GetPointerX();
  mPressY = Input.GetPointerY();
  mActive = Input.PointerListeners.Add(this);
  OnStart();
}

void CDragHelper::Stop() {
  if (std::exchange(mActive, false))
    GetInputManager().PointerListeners.Remove(this);
}

void CDragHelper::OnMove(int X, int Y) {
  if (Target)
    OnDragged(X - mPressX, Y - mPressY);
}

void CDragTracker::OnStart() {
  mStartAbsX = Target->GetAbsX();
  mStartAbsY = Target->GetAbsY();
  mDeltaX = 0;
  mDeltaY = 0;
  mSampledAt = ReadTimeStampCounter();
  mSampleCount = 0;
}

void CDragTracker::OnDragged(int DeltaX, int DeltaY) {
  TakeSample(DeltaX, DeltaY);
  if (InvertedScale)
    DeltaY = -Target->GetHeight() * DeltaY / kInvertedTravel;
  const int OriginX = Target->GetAbsX() - Target->GetX();
  const int OriginY = Target->GetAbsY() - Target->GetY();
  MoveTarget(mStartAbsX + DeltaX - OriginX, mStartAbsY + DeltaY - OriginY);
}

void CDragTracker::MoveTarget(int X, int Y) {
  if (!Target)
    return;
  if (Axes == DragAxes::Horizontal)
    Target->SetX(XLimits.Clamp(X));
  else if (Axes == DragAxes::Vertical)
    Target->SetY(YLimits.Clamp(Y));
  else
    Target->SetPosition(XLimits.Clamp(X), YLimits.Clamp(Y));
}

void CDragTracker::TakeSample(int DeltaX, int DeltaY) {
  const UINT64 Now = ReadTimeStampCounter();
  const double Ticks = static_cast<double>(Now - std::exchange(mSampledAt, Now));
  const double Seconds = Ticks > 0 ? Ticks / static_cast<double>(GetTscFrequency()) : kShortestSampleSeconds;
  mSamples[mSampleCount++ % kSamples] = {(DeltaX - mDeltaX) / Seconds, (DeltaY - mDeltaY) / Seconds};
  mDeltaX = DeltaX;
  mDeltaY = DeltaY;
}

VELOCITY CDragTracker::GetVelocity() const {
  if (mSampleCount < kSamples || (std::abs(mDeltaX) <= kThrowDistance && std::abs(mDeltaY) <= kThrowDistance))
    return {};
  VELOCITY Sum;
  for (const VELOCITY& Sample : mSamples) {
    Sum.X += Sample.X;
    Sum.Y += Sample.Y;
  }
  return {Sum.X / kSamples, Sum.Y / kSamples};
}

void CDragResizer::OnStart() {
  mStartWidth = Target->GetWidth();
  mStartHeight = Target->GetHeight();
}

void CDragResizer::OnDragged(int DeltaX, int DeltaY) {
  if (Axes != DragAxes::Vertical)
    Target->SetWidth(XLimits.Clamp(mStartWidth + DeltaX));
  if (Axes != DragAxes::Horizontal)
    Target->SetHeight(YLimits.Clamp(mStartHeight + DeltaY));
}
