// Records on whose behalf the browser is calling a driver, which is what BrowserCallback serves.
#pragma once

#include "platform/uefi/hii.h"

// Set while an action runs over all interactive questions.
inline bool gBrowserActionRunning = false;

// Lives on the stack for the length of a call into a driver; calls may nest.
class BrowsingContext {
 public:
  // For a question's callback.
  BrowsingContext(EFI_HII_HANDLE Handle, UINTN Variable) : BrowsingContext(Handle, Variable, false) {}
  // For reading or writing the driver's storage.
  explicit BrowsingContext(EFI_HII_HANDLE Handle) : BrowsingContext(Handle, 0, true) {}
  ~BrowsingContext() { gCurrent = mOuter; }
  BrowsingContext(const BrowsingContext&) = delete;
  BrowsingContext& operator=(const BrowsingContext&) = delete;

  // Null while no driver is being called.
  static const BrowsingContext* Current() { return gCurrent; }

  const EFI_HII_HANDLE HiiHandle;
  const UINTN VariableIndex;
  const bool IsStorageAccess;

 private:
  BrowsingContext(EFI_HII_HANDLE Handle, UINTN Variable, bool Storage)
      : HiiHandle(Handle), VariableIndex(Variable), IsStorageAccess(Storage), mOuter(gCurrent) {
    gCurrent = this;
  }

  static inline const BrowsingContext* gCurrent = nullptr;

  const BrowsingContext* const mOuter;
};

inline bool IsDriverCallbackActive() {
  return BrowsingContext::Current() != nullptr;
}
