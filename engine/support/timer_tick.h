// The platform's timer interrupt paces every timer event, and with them the drivers that poll their devices from one:
// a USB keyboard hands on a key only when its controller's timer next runs. While the setup is on the screen it asks
// for a quicker tick, and what it starts, a loader or a shell, runs at the platform's own.
#pragma once

#include "platform/uefi/types.h"

// In units of 100 ns.
inline constexpr UINT64 kSetupTimerPeriod = 10'000;

// Ticks at least every kSetupTimerPeriod while it lasts. A platform that ticks as often already is left alone.
class SETUP_TIMER_SCOPE {
 public:
  SETUP_TIMER_SCOPE();
  ~SETUP_TIMER_SCOPE();
  SETUP_TIMER_SCOPE(const SETUP_TIMER_SCOPE&) = delete;
  SETUP_TIMER_SCOPE& operator=(const SETUP_TIMER_SCOPE&) = delete;

 private:
  bool mQuickened = false;
};

// The platform's own tick while it lasts, also inside a SETUP_TIMER_SCOPE.
class PLATFORM_TIMER_SCOPE {
 public:
  PLATFORM_TIMER_SCOPE();
  ~PLATFORM_TIMER_SCOPE();
  PLATFORM_TIMER_SCOPE(const PLATFORM_TIMER_SCOPE&) = delete;
  PLATFORM_TIMER_SCOPE& operator=(const PLATFORM_TIMER_SCOPE&) = delete;

 private:
  bool mRestored;
};
