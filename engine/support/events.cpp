#include "engine/support/events.h"

#include <utility>

namespace {

// Finishes the creation of an event, or takes it back.
template <typename Step>
EFI_STATUS CreateAndThen(EFI_EVENT* Holder, UINT32 Type, EFI_TPL Tpl, EFI_EVENT_NOTIFY Notify, void* Context,
                         Step Finish) {
  *Holder = nullptr;
  if (const EFI_STATUS Status = gBS->CreateEvent(Type, Tpl, Notify, Context, Holder); EFI_ERROR(Status))
    return Status;
  const EFI_STATUS Status = Finish();
  if (EFI_ERROR(Status))
    CloseEventAndClear(Holder);
  return Status;
}

}  // namespace

EFI_STATUS CreateTimerEvent(EFI_EVENT* Holder, EFI_EVENT_NOTIFY Notify, void* Context, EFI_TIMER_DELAY Type,
                            UINT64 TriggerTime, EFI_TPL Tpl) {
  return CreateAndThen(Holder, Notify != nullptr ? EVT_TIMER | EVT_NOTIFY_SIGNAL : EVT_TIMER, Tpl, Notify, Context,
                       [&] { return gBS->SetTimer(*Holder, Type, TriggerTime); });
}

EFI_STATUS CloseEventAndClear(EFI_EVENT* Holder) {
  if (Holder == nullptr || *Holder == nullptr)
    return EFI_SUCCESS;
  return gBS->CloseEvent(std::exchange(*Holder, nullptr));
}

void TimeoutNotify(EFI_EVENT, void* Context) {
  if (Context != nullptr)
    *static_cast<volatile bool*>(Context) = true;
}

EFI_STATUS CreateProtocolNotify(EFI_EVENT* Holder, const EFI_GUID& Protocol, EFI_EVENT_NOTIFY Notify, void* Context,
                                void** Registration) {
  void* Unused = nullptr;
  return CreateAndThen(Holder, EVT_NOTIFY_SIGNAL, TPL_CALLBACK, Notify, Context, [&] {
    return gBS->RegisterProtocolNotify(&Protocol, *Holder, Registration != nullptr ? Registration : &Unused);
  });
}

EFI_STATUS SignalProtocolEvent(const EFI_GUID& Guid) {
  EFI_HANDLE Handle = nullptr;
  if (!EFI_ERROR(InstallProtocol<void>(Handle, nullptr, Guid)))
    UninstallProtocol<void>(Handle, nullptr, Guid);
  return EFI_SUCCESS;
}

EFI_STATUS SignalEventGroup(const EFI_GUID& Group) {
  constexpr EFI_EVENT_NOTIFY kIgnore = [](EFI_EVENT, void*) {};
  ScopedEvent Member;
  const EFI_STATUS Status =
      gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, kIgnore, nullptr, &Group, Member.Holder());
  return EFI_ERROR(Status) ? Status : gBS->SignalEvent(Member.Get());
}

EFI_TPL DropToApplicationTpl() {
  const EFI_TPL CallerTpl = gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(TPL_APPLICATION);
  return CallerTpl;
}

ApplicationTplScope::~ApplicationTplScope() {
  if (mCallerTpl > TPL_APPLICATION)
    gBS->RaiseTPL(mCallerTpl);
}
