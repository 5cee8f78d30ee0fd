// Repeating timers that count in ticks of 100 ms. A timer stops when it is destroyed.
#pragma once

#include "toolkit/core/element.h"

class CTimer {
 public:
  static constexpr unsigned kTickMs = 100;

  CTimer() = default;
  CTimer(const CTimer&) = delete;
  CTimer& operator=(const CTimer&) = delete;
  ~CTimer() { Stop(); }

  // Calls Callback every Ticks ticks; never, for 0. False when too many timers are running.
  bool Start(UINT32 Ticks, Delegate<> Callback);
  void Stop();
  bool IsRunning() const;

 private:
  static void TickAll(UINT64 DueMs);

  Delegate<> mCallback;
  UINT64 mStartedAtMs = 0;
  UINT32 mReload = 0;
  UINT32 mCountdown = 0;
};

// Calls an element's OnTimer, for as long as that element lives.
class CElementTimer {
 public:
  bool Start(CElement* Element, UINT32 Ticks, UINT32 Argument = 0);
  void Stop() { mTimer.Stop(); }
  bool IsRunning() const { return mTimer.IsRunning(); }

  // Hands the running timer to another element, without restarting its count.
  void SetElement(CElement* Element) { mElement = Element; }

 private:
  CTimer mTimer;
  Weak<CElement> mElement;
};
