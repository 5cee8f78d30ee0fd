#include "toolkit/core/timer.h"

#include "platform/tsc_frequency.h"
#include "toolkit/core/loop.h"
#include "toolkit/core/slot_table.h"

namespace {

SlotTable<CTimer, 128> gRunningTimers;

}  // namespace

bool CTimer::Start(UINT32 Ticks, Delegate<> Callback) {
  static const bool Ticking = RegisterPeriodicTimer(kTickMs, &TickAll);
  mCallback = Callback;
  mReload = Ticks;
  mCountdown = Ticks;
  mStartedAtMs = NowMilliseconds();
  return Ticking && gRunningTimers.Add(this);
}

void CTimer::Stop() {
  gRunningTimers.Remove(this);
}

bool CTimer::IsRunning() const {
  return gRunningTimers.Contains(this);
}

// A loop that was held up catches up on its ticks, but those from before a timer's start are not that timer's.
void CTimer::TickAll(UINT64 DueMs) {
  gRunningTimers.ForEach([=](CTimer& Timer) {
    if (DueMs <= Timer.mStartedAtMs || Timer.mCountdown == 0 || --Timer.mCountdown > 0)
      return;
    Timer.mCountdown = Timer.mReload;
    Timer.mCallback();
  });
}

bool CElementTimer::Start(CElement* Element, UINT32 Ticks, UINT32 Argument) {
  mElement = Element;
  return mTimer.Start(Ticks, [this, Argument] {
    if (mElement)
      mElement->OnTimer(Argument);
  });
}
