#include "toolkit/motion/animation.h"

#include <utility>

#include "platform/tsc_frequency.h"
#include "toolkit/core/loop.h"
#include "toolkit/core/slot_table.h"

namespace {

SlotTable<CAnimation, 400> gRunningAnimations;

// Asks by address alone, so that it can be asked of an animation that a callback has just destroyed.
bool StillRuns(const CAnimation* Animation) {
  return gRunningAnimations.Contains(Animation);
}

}  // namespace

void CAnimation::Start() {
  mStartedAt = NowMilliseconds();
  Schedule();
  OnStarted();
}

void CAnimation::Stop() {
  if (!std::exchange(mRunning, false))
    return;
  gRunningAnimations.Remove(this);
  mStoppedAt = NowMilliseconds();
}

void CAnimation::Resume() {
  if (!mStoppedAt)
    return;
  mStartedAt += NowMilliseconds() - *mStoppedAt;
  Schedule();
}

void CAnimation::Schedule() {
  static const bool Ticking = RegisterFrameCallback(FrameStage::Animate, &TickAll);
  mStoppedAt.reset();
  mRunning = Ticking && gRunningAnimations.Add(this);
  RequestFrame(FrameStage::Animate);
}

void CAnimation::TickAll() {
  gRunningAnimations.ForEach([](CAnimation& Animation) { Animation.Tick(NowMilliseconds()); });
  gRunningAnimations.ForEach([](CAnimation&) { RequestFrame(FrameStage::Animate); });
}

void CAnimation::Tick(UINT64 Now) {
  const UINT64 Elapsed = Now - mStartedAt;
  for (unsigned Index = 0; Index < KeyTimesMs.size(); ++Index) {
    if (!KeyTimesMs[Index] || Elapsed < *KeyTimesMs[Index])
      continue;
    KeyTimesMs[Index].reset();
    OnKeyPoint(Index);
    if (!StillRuns(this))
      return;
  }
  if (Elapsed < DelayMs)
    return;

  const bool Over = Elapsed - DelayMs >= DurationMs;
  const double Progress = Over ? 1.0 : static_cast<double>(Elapsed - DelayMs) / DurationMs;
  OnStep(Ease(Reversed ? 1 - Progress : Progress));
  if (Over && StillRuns(this))
    FinishRun(Now);
}

// What follows the run is settled before OnFinished, so that the callback is free to start or stop the animation.
void CAnimation::FinishRun(UINT64 Now) {
  mStartedAt = Now;
  const bool TurnsRound = AutoReverse;
  if (TurnsRound) {
    Reversed = !Reversed;
  } else if (!Loop) {
    Stop();
    mStoppedAt.reset();
  }
  OnFinished();
  if (TurnsRound && StillRuns(this))
    OnRepeated();
}
