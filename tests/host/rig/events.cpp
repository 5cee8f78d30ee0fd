// Events, timers and task priority levels.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "tests/host/rig/clock.h"
#include "tests/host/rig/internal.h"

namespace rig {
namespace {

// As a due time it means that the timer is not set; being the largest value, it also drops out
// when the earliest is sought.
constexpr UINT64 kNever = ~UINT64{0};
constexpr UINT64 kTimerTick = 10 * kTimerUnitsPerMillisecond;

// The handle that callers get is the address of this object. Due is an absolute time since
// power-on and Period a length, both in timer units; a Period of 0 marks a timer that fires once.
struct EVENT {
  UINT32 Type;
  EFI_TPL Tpl;
  EFI_EVENT_NOTIFY Notify;
  void* Context;
  std::optional<EFI_GUID> Group;
  bool Signalled = false;
  UINT64 Due = kNever;
  UINT64 Period = 0;
};

// All owns the events in order of creation, and Pending only points to those whose notification is
// still to run, so an event must leave Pending before it is destroyed.
struct EVENTS {
  std::vector<std::unique_ptr<EVENT>> All;
  UINTN AtPowerOn = 0;
  std::vector<EVENT*> Pending;
  EFI_TPL Tpl = TPL_APPLICATION;
};

EVENTS& Events() {
  return Lasting<EVENTS>();
}

// Compares addresses without following the handle, so a closed or unknown one simply gives null.
EVENT* Find(EFI_EVENT Handle) {
  for (const auto& Event : Events().All) {
    if (Event.get() == Handle)
      return Event.get();
  }
  return nullptr;
}

// Runs pending notifications from the highest priority level down, equal ones in the order they
// were queued, and stops at the first that is not above the current level. What stays pending runs
// once the level drops.
void Dispatch() {
  EVENTS& State = Events();
  while (!State.Pending.empty()) {
    const auto Next = std::max_element(State.Pending.begin(), State.Pending.end(),
                                       [](const EVENT* A, const EVENT* B) { return A->Tpl < B->Tpl; });
    EVENT* Event = *Next;
    if (Event->Tpl <= State.Tpl)
      return;
    // Removed before the call, so that the function may signal the event again or close it; the
    // event is not touched after it returns.
    State.Pending.erase(Next);
    if (Event->Type & EVT_NOTIFY_SIGNAL)
      Event->Signalled = false;
    // While the function runs at its own level, a nested Dispatch lets only higher ones interrupt
    // it.
    const EFI_TPL Interrupted = std::exchange(State.Tpl, Event->Tpl);
    Event->Notify(Event, Event->Context);
    State.Tpl = Interrupted;
  }
}

// An event signalled several times before its notification runs is notified once.
void Queue(EVENT& Event) {
  if (std::count(Events().Pending.begin(), Events().Pending.end(), &Event) == 0)
    Events().Pending.push_back(&Event);
}

void Mark(EVENT& Event) {
  Event.Signalled = true;
  if (Event.Type & EVT_NOTIFY_SIGNAL)
    Queue(Event);
}

EFI_STATUS CreateEventEx(UINT32 Type, EFI_TPL Tpl, EFI_EVENT_NOTIFY Notify, void* Context, const EFI_GUID* Group,
                         EFI_EVENT* Handle) {
  if ((Type & (EVT_NOTIFY_SIGNAL | EVT_NOTIFY_WAIT)) && (!Notify || Tpl <= TPL_APPLICATION || Tpl >= TPL_HIGH_LEVEL))
    return EFI_INVALID_PARAMETER;
  // The older way to ask for this notification joins the same group as events created with its
  // GUID.
  if (Type == EVT_SIGNAL_EXIT_BOOT_SERVICES)
    Group = &kExitBootServicesEventGroup;
  const EVENT Event{Type, Tpl, Notify, Context, Group ? std::optional(*Group) : std::nullopt};
  *Handle = Events().All.emplace_back(std::make_unique<EVENT>(Event)).get();
  return EFI_SUCCESS;
}

EFI_STATUS SignalEvent(EFI_EVENT Handle) {
  EVENT* Event = Find(Handle);
  if (!Event)
    return EFI_INVALID_PARAMETER;
  // The whole group is marked before anything runs, so the order follows priority and no function
  // can change the list during the walk.
  for (const auto& Other : Events().All) {
    if (Other.get() == Event || (Event->Group && Other->Group == Event->Group))
      Mark(*Other);
  }
  Dispatch();
  return EFI_SUCCESS;
}

EFI_STATUS CloseEvent(EFI_EVENT Handle) {
  if (!Handle)
    return EFI_INVALID_PARAMETER;
  if (!Find(Handle))
    Fatal("an event is closed twice");
  // Otherwise Dispatch would later follow a pointer to a destroyed event.
  std::erase(Events().Pending, Handle);
  std::erase_if(Events().All, [&](const auto& Event) { return Event.get() == Handle; });
  ForgetProtocolNotifications(Handle);
  return EFI_SUCCESS;
}

// Reports a signal and clears it. An event of the wait kind first gets its function run, which may
// signal it; one of the signal kind cannot be polled.
EFI_STATUS TakeSignal(EFI_EVENT Handle) {
  EVENT* Event = Find(Handle);
  if (!Event || (Event->Type & EVT_NOTIFY_SIGNAL))
    return EFI_INVALID_PARAMETER;
  if (!Event->Signalled && (Event->Type & EVT_NOTIFY_WAIT)) {
    Queue(*Event);
    Dispatch();
  }
  return std::exchange(Event->Signalled, false) ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS CheckEvent(EFI_EVENT Handle) {
  const EFI_STATUS Status = TakeSignal(Handle);
  if (Status == EFI_NOT_READY)
    Idle();
  return Status;
}

// Idles only after a full round without a signal. Index is left at the event that ended the wait,
// whether by a signal or by an error.
EFI_STATUS WaitForEvent(UINTN Count, EFI_EVENT* Handles, UINTN* Index) {
  if (Events().Tpl != TPL_APPLICATION)
    return EFI_UNSUPPORTED;
  for (;; Idle()) {
    for (*Index = 0; *Index < Count; ++*Index) {
      if (const EFI_STATUS Status = TakeSignal(Handles[*Index]); Status != EFI_NOT_READY)
        return Status;
    }
  }
}

EFI_STATUS SetTimer(EFI_EVENT Handle, EFI_TIMER_DELAY Kind, UINT64 Time) {
  EVENT* Event = Find(Handle);
  if (!Event || !(Event->Type & EVT_TIMER))
    return EFI_INVALID_PARAMETER;
  // A zero time means the next timer tick.
  if (Time == 0)
    Time = kTimerTick;
  Event->Period = Kind == TimerPeriodic ? Time : 0;
  // The clock counts microseconds and is converted to timer units before the delay is added.
  Event->Due = Kind == TimerCancel ? kNever : Now().count() * (kTimerUnitsPerMillisecond / 1000) + Time;
  return EFI_SUCCESS;
}

}  // namespace

UINT64 FireTimers(UINT64 Now) {
  for (const auto& Event : Events().All) {
    if (Event->Due > Now)
      continue;
    // A periodic timer that is late fires once, not once for each period missed. With a period of
    // 10 and due at 100, it is next due at 110 when fired at 105, but at 151 when fired at 150.
    Event->Due = Event->Period ? std::max(Event->Due + Event->Period, Now + 1) : kNever;
    Mark(*Event);
  }
  Dispatch();
  // Sought only after the notifications, since they may set or cancel timers.
  UINT64 Next = kNever;
  for (const auto& Event : Events().All)
    Next = std::min(Next, Event->Due);
  return Next;
}

void MarkEventsAtPowerOn() {
  Events().AtPowerOn = Events().All.size();
}

// Relies on new events being added at the end, so that those beyond the count noted at power-on
// are the newer ones.
void CloseEventsSincePowerOn() {
  EVENTS& State = Events();
  for (UINTN Index = State.AtPowerOn; Index < State.All.size(); ++Index)
    ForgetProtocolNotifications(State.All[Index].get());
  // The smaller count is used because growing the list would add null entries.
  State.All.resize(std::min(State.AtPowerOn, State.All.size()));
  State.Pending.clear();
  State.Tpl = TPL_APPLICATION;
}

UINTN OpenEventCount() {
  return Events().All.size();
}

void ProvideEvents(EFI_BOOT_SERVICES& Services) {
  Services.RaiseTPL = [](EFI_TPL Tpl) {
    if (Tpl < Events().Tpl)
      Fatal("RaiseTPL to a lower level");
    return std::exchange(Events().Tpl, Tpl);
  };
  // Lowering the level releases the notifications that it held back, and they run before this
  // returns.
  Services.RestoreTPL = [](EFI_TPL Tpl) {
    Events().Tpl = Tpl;
    Dispatch();
  };
  Services.CreateEvent = [](UINT32 Type, EFI_TPL Tpl, EFI_EVENT_NOTIFY Notify, void* Context, EFI_EVENT* Handle) {
    return CreateEventEx(Type, Tpl, Notify, Context, nullptr, Handle);
  };
  Services.CreateEventEx = CreateEventEx;
  Services.SignalEvent = SignalEvent;
  Services.CloseEvent = CloseEvent;
  Services.CheckEvent = CheckEvent;
  Services.WaitForEvent = WaitForEvent;
  Services.SetTimer = SetTimer;
}

}  // namespace rig
