#include "engine/support/timer_tick.h"

#include "platform/uefi/services.h"
#include "platform/uefi/timer.h"

namespace {

// The period that the platform had before a SETUP_TIMER_SCOPE quickened it; 0 while none has.
UINT64 gPlatformPeriod;

bool SetPeriod(UINT64 Period) {
  auto* const Timer = LocateProtocol<EFI_TIMER_ARCH_PROTOCOL>();
  return Timer != nullptr && !EFI_ERROR(Timer->SetTimerPeriod(Timer, Period));
}

}  // namespace

SETUP_TIMER_SCOPE::SETUP_TIMER_SCOPE() {
  auto* const Timer = LocateProtocol<EFI_TIMER_ARCH_PROTOCOL>();
  UINT64 Period = 0;
  // A stopped timer (period 0) is the platform's choice too.
  if (gPlatformPeriod != 0 || Timer == nullptr || EFI_ERROR(Timer->GetTimerPeriod(Timer, &Period)) ||
      Period <= kSetupTimerPeriod)
    return;
  mQuickened = !EFI_ERROR(Timer->SetTimerPeriod(Timer, kSetupTimerPeriod));
  if (mQuickened)
    gPlatformPeriod = Period;
}

SETUP_TIMER_SCOPE::~SETUP_TIMER_SCOPE() {
  if (mQuickened) {
    SetPeriod(gPlatformPeriod);
    gPlatformPeriod = 0;
  }
}

PLATFORM_TIMER_SCOPE::PLATFORM_TIMER_SCOPE() : mRestored(gPlatformPeriod != 0 && SetPeriod(gPlatformPeriod)) {}

PLATFORM_TIMER_SCOPE::~PLATFORM_TIMER_SCOPE() {
  if (mRestored)
    SetPeriod(kSetupTimerPeriod);
}
