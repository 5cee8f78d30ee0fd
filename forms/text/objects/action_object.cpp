#include "forms/text/objects/action_object.h"

#include <array>

namespace {

constexpr UINT64 kTickMilliseconds = 100;
constexpr UINT64 kKeyWaitMilliseconds = 50;

// Fails above TPL_APPLICATION.
bool WaitForKeyOrTimeout() {
  ScopedEvent Timer;
  if (gST->ConIn == nullptr || EFI_ERROR(CreateTimerEvent(Timer.Holder(), nullptr, nullptr, TimerRelative,
                                                          kKeyWaitMilliseconds * kTimerUnitsPerMillisecond)))
    return false;
  EFI_EVENT Events[] = {gST->ConIn->WaitForKey, Timer.Get()};
  UINTN Index;
  return !EFI_ERROR(gBS->WaitForEvent(std::size(Events), Events, &Index));
}

}  // namespace

KeyAction ACTION::Code() const {
  if (IsKey())
    return MapKeyToAction(Key);
  return IsClick() ? MapMouseToAction(&Click) : KeyAction::None;
}

EFI_STATUS ReadKeyWithTimeout(KEY_RECORD& Key) {
  if (!WaitForKeyOrTimeout())
    gBS->Stall(kKeyWaitMilliseconds * 1000);
  return ReadKeyAndDropQueue(Key);
}

ActionObject::ActionObject() {
  CreateTimerEvent(mTimer.Holder(), OnActionTimerTick, this, TimerPeriodic,
                   kTickMilliseconds * kTimerUnitsPerMillisecond);
}

void ActionObject::OnActionTimerTick(EFI_EVENT, void* Context) {
  ++static_cast<ActionObject*>(Context)->mTicks;
}

const ACTION* ActionObject::GetAction() {
  if (mPending.Kind != ACTION_KIND::None)
    return &mPending;
  if (const UINT32 Ticks = mTicks.exchange(0); Ticks != 0)
    mPending = {.Kind = ACTION_KIND::Timer, .Ticks = Ticks};
  else if (!EFI_ERROR(ReadKeyWithTimeout(mPending.Key)))
    mPending.Kind = ACTION_KIND::Key;
  else
    return nullptr;
  return &mPending;
}
