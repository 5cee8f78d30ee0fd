// A value that runs from 0 to 1 over a time, reported once in each pass of the loop.
//
//   CAnimation mSlide{400, EaseInCubic};
//   mSlide.OnStep = [this](double Progress) { GetElement()->SetX(Interpolate(mFrom, mTo, Progress)); };
#pragma once

#include <array>
#include <optional>

#include "platform/uefi/types.h"
#include "toolkit/core/delegate.h"

using Easing = double (*)(double Progress);

constexpr double EaseLinear(double Progress) {
  return Progress;
}
constexpr double EaseOutQuad(double Progress) {
  return -Progress * (Progress - 2);
}
constexpr double EaseInCubic(double Progress) {
  return Progress * Progress * Progress;
}

// Truncated toward zero.
constexpr int Interpolate(int From, int To, double Progress) {
  return static_cast<int>(From + (To - From) * Progress);
}

// Stops when it is destroyed, which any of its callbacks may bring about.
class CAnimation {
 public:
  explicit CAnimation(UINT32 Milliseconds = 0, Easing Curve = EaseLinear) : DurationMs(Milliseconds), Ease(Curve) {}
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;
  ~CAnimation() { Stop(); }

  // Always from the beginning.
  void Start();
  // Leaves things as they are, without a last step. Resume goes on from there.
  void Stop();
  void Resume();
  bool IsRunning() const { return mRunning; }

  UINT32 DurationMs;
  Easing Ease;
  UINT32 DelayMs = 0;        // nothing is reported until it has passed
  bool Loop = false;         // starts again after each run
  bool AutoReverse = false;  // the same, and in the other direction
  bool Reversed = false;     // runs from 1 to 0
  // Times after the start at which OnKeyPoint is due. Each is reported once, and then cleared.
  std::array<std::optional<UINT32>, 5> KeyTimesMs;

  Delegate<> OnStarted;
  Delegate<double> OnStep;  // the eased progress
  Delegate<> OnFinished;    // after the last step of every run
  Delegate<> OnRepeated;    // when AutoReverse has turned it round
  Delegate<unsigned> OnKeyPoint;

 private:
  static void TickAll();
  void Schedule();
  void Tick(UINT64 Now);
  void FinishRun(UINT64 Now);

  bool mRunning = false;
  UINT64 mStartedAt = 0;
  std::optional<UINT64> mStoppedAt;
};
