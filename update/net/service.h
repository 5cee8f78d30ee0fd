// What every client needs of the platform's network stack: the cards, a child on one of them, and bounded waits.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "engine/support/events.h"
#include "platform/uefi/network.h"

using CardList = std::vector<EFI_HANDLE>;

// The handles that carry a service binding. A failure is written through FailureLine.
EFI_STATUS ListCards(const EFI_GUID& ServiceBinding, CardList& Cards, const CHAR16* FailureLine);

// The debug line of each step that can fail while a child is made. Each may take the status.
struct CHILD_FAILURE_LINES {
  const CHAR16* NoService;
  const CHAR16* NoChild;
  const CHAR16* NotOpened;
};

class ServiceChildBase {
 public:
  ServiceChildBase(const ServiceChildBase&) = delete;
  ServiceChildBase& operator=(const ServiceChildBase&) = delete;
  ~ServiceChildBase() { Destroy(); }

  explicit operator bool() const { return mInterface != nullptr; }
  EFI_HANDLE Handle() const { return mChild; }
  EFI_STATUS Create(EFI_HANDLE Card, EFI_HANDLE Agent, const CHILD_FAILURE_LINES&);
  EFI_STATUS Destroy();

 protected:
  ServiceChildBase(const EFI_GUID& Service, const EFI_GUID& Protocol)
      : mServiceGuid(Service), mProtocolGuid(Protocol) {}

  void* mInterface = nullptr;

 private:
  const EFI_GUID& mServiceGuid;
  const EFI_GUID& mProtocolGuid;
  EFI_SERVICE_BINDING_PROTOCOL* mService = nullptr;
  EFI_HANDLE mChild = nullptr;
  EFI_HANDLE mAgent = nullptr;
};

// A child of a card's service with its protocol opened. Destroying it ends its pending operations, so declare it after
// the tokens that it is given.
template <typename Protocol>
class ServiceChild : public ServiceChildBase {
 public:
  ServiceChild() : ServiceChildBase(Protocol::kServiceBindingGuid, Protocol::kGuid) {}

  Protocol* Get() const { return static_cast<Protocol*>(mInterface); }
  Protocol* operator->() const { return Get(); }
};

// Runs in every bounded wait of the network clients, so that the screen can show that they are still at work. Once it
// answers false, because the user has given up, every wait ends as if its time were up.
inline bool (*gWhileNetWaiting)() = nullptr;

// A time limit that runs from its construction. Without a timer it has expired from the start.
class Deadline {
 public:
  explicit Deadline(UINT64 Seconds);
  bool Expired();

 private:
  ScopedEvent mTimer;
  bool mExpired = false;
};

// The event of an asynchronous operation, and the flag that it sets.
class Completion {
 public:
  EFI_STATUS Create() { return gBS->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnSignal, this, mEvent.Holder()); }
  EFI_EVENT Event() const { return mEvent.Get(); }
  bool Done() const { return mDone; }
  // Whether the stack may still hold the token, and write to it and to what it names.
  bool Pending() const { return mArmed && !mDone; }

  // Readies a token for one operation.
  void Arm(EFI_COMPLETION_TOKEN& Token) {
    mDone = false;
    mArmed = true;
    Token = {Event(), EFI_NOT_READY};
  }
  // The stack refused the token, so it holds nothing.
  void Refused() { mArmed = false; }

  // Polls until the operation has ended and returns its status. A Poll that returns false gives up at once, with
  // EFI_ABORTED. After EFI_TIMEOUT or EFI_ABORTED the token is still in use.
  template <typename Function>
  EFI_STATUS Await(const EFI_COMPLETION_TOKEN& Token, UINT64 Seconds, Function Poll) {
    if (mDone)
      return Token.Status;
    Deadline Limit(Seconds);
    return Await(Token, Limit, Poll);
  }
  // The same within a limit that other waits share.
  template <typename Function>
  EFI_STATUS Await(const EFI_COMPLETION_TOKEN& Token, Deadline& Limit, Function Poll) {
    if (mDone)
      return Token.Status;
    while (!Limit.Expired()) {
      if constexpr (std::is_same_v<decltype(Poll()), bool>) {
        if (!Poll() && !mDone)
          return EFI_ABORTED;
      } else {
        Poll();
      }
      if (mDone)
        return Token.Status;
    }
    return EFI_TIMEOUT;
  }

 private:
  static void OnSignal(EFI_EVENT, void* Self) { static_cast<Completion*>(Self)->mDone = true; }

  ScopedEvent mEvent;
  volatile bool mDone = false;
  bool mArmed = false;
};

// Gives a UDP4 or TCP4 child every route that has a gateway.
template <typename Protocol>
EFI_STATUS AddRoutes(Protocol* Child, const EFI_IP4_IPCONFIG_DATA* Routes) {
  for (UINT32 Index = 0; Routes && Index < Routes->RouteTableSize; ++Index) {
    const auto& [Subnet, Mask, Gateway] = Routes->RouteTable[Index];
    if (Gateway == EFI_IPv4_ADDRESS{})
      continue;
    if (const EFI_STATUS Status = Child->Routes(Child, false, &Subnet, &Mask, &Gateway); EFI_ERROR(Status))
      return Status;
  }
  return EFI_SUCCESS;
}
