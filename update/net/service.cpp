#include "update/net/service.h"

#include "update/net/debug.h"

EFI_STATUS ListCards(const EFI_GUID& ServiceBinding, CardList& Cards, const CHAR16* FailureLine) {
  const HandleList Handles(ServiceBinding);
  Cards.assign(Handles.begin(), Handles.end());
  const EFI_STATUS Status = Cards.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
  Failed(Status, FailureLine);
  return Status;
}

EFI_STATUS ServiceChildBase::Create(EFI_HANDLE Card, EFI_HANDLE Agent, const CHILD_FAILURE_LINES& Lines) {
  Destroy();
  mAgent = Agent;
  EFI_STATUS Status = gBS->HandleProtocol(Card, &mServiceGuid, reinterpret_cast<void**>(&mService));
  if (Failed(Status, Lines.NoService))
    return Status;

  Status = mService->CreateChild(mService, &mChild);
  if (!EFI_ERROR(Status) && !mChild)
    Status = EFI_LOAD_ERROR;
  if (Failed(Status, Lines.NoChild)) {
    mChild = nullptr;
    return Status;
  }

  Status = gBS->OpenProtocol(mChild, &mProtocolGuid, &mInterface, Agent, mChild, EFI_OPEN_PROTOCOL_BY_DRIVER);
  if (!EFI_ERROR(Status) && !mInterface)
    Status = EFI_LOAD_ERROR;
  if (Failed(Status, Lines.NotOpened)) {
    mInterface = nullptr;
    Destroy();
  }
  return Status;
}

EFI_STATUS ServiceChildBase::Destroy() {
  if (std::exchange(mInterface, nullptr))
    gBS->CloseProtocol(mChild, &mProtocolGuid, mAgent, mChild);
  return mChild ? mService->DestroyChild(mService, std::exchange(mChild, nullptr)) : EFI_SUCCESS;
}

Deadline::Deadline(UINT64 Seconds) {
  const EFI_STATUS Status =
      CreateTimerEvent(mTimer.Holder(), nullptr, nullptr, TimerRelative, Seconds * kTimerUnitsPerSecond);
  mExpired = Failed(Status, u"Create Time Event fail = %r\n");
}

bool Deadline::Expired() {
  if (gWhileNetWaiting && !gWhileNetWaiting())
    mExpired = true;
  mExpired = mExpired || gBS->CheckEvent(mTimer.Get()) != EFI_NOT_READY;
  return mExpired;
}
