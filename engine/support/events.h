// Timers, and the two ways of telling other drivers that something happened.
#pragma once

#include "platform/uefi/services.h"

// Creates and arms a timer. Notify may be null. On failure the holder is left null.
EFI_STATUS CreateTimerEvent(EFI_EVENT* Holder, EFI_EVENT_NOTIFY Notify, void* Context, EFI_TIMER_DELAY Type,
                            UINT64 TriggerTime, EFI_TPL Tpl = TPL_CALLBACK);
EFI_STATUS CloseEventAndClear(EFI_EVENT* Holder);

// A notify function that sets the `volatile bool` its context points to.
void TimeoutNotify(EFI_EVENT Event, void* Context);

// Creates an event that runs Notify at TPL_CALLBACK whenever the protocol is installed. On failure the holder is left
// null.
EFI_STATUS CreateProtocolNotify(EFI_EVENT* Holder, const EFI_GUID& Protocol, EFI_EVENT_NOTIFY Notify,
                                void* Context = nullptr, void** Registration = nullptr);

// Installs an empty protocol and removes it at once, so that every notification registered for the GUID fires.
EFI_STATUS SignalProtocolEvent(const EFI_GUID& Guid);
EFI_STATUS SignalEventGroup(const EFI_GUID& Group);

// Goes down to TPL_APPLICATION from whatever level the caller has, and returns that level.
EFI_TPL DropToApplicationTpl();

// Runs a scope at TPL_APPLICATION.
class ApplicationTplScope {
 public:
  ApplicationTplScope() : mCallerTpl(DropToApplicationTpl()) {}
  ~ApplicationTplScope();
  ApplicationTplScope(const ApplicationTplScope&) = delete;
  ApplicationTplScope& operator=(const ApplicationTplScope&) = delete;

 private:
  EFI_TPL mCallerTpl;
};

// An event that is closed with its scope.
class ScopedEvent {
 public:
  ScopedEvent() = default;
  ~ScopedEvent() { CloseEventAndClear(&mEvent); }
  ScopedEvent(const ScopedEvent&) = delete;
  ScopedEvent& operator=(const ScopedEvent&) = delete;

  EFI_EVENT Get() const { return mEvent; }
  EFI_EVENT* Holder() { return &mEvent; }

 private:
  EFI_EVENT mEvent = nullptr;
};
