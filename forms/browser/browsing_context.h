// Records on whose behalf the browser is calling a driver, which is what BrowserCallback serves.
#pragma once

#include "platform/uefi/hii.h"

// Set while an action runs over all interactive questions.
extern bool gBrowserActionRunning;

// Lives on the stack for the length of a call into a driver; calls may nest.
class BrowsingContext {
 public:
  explicit BrowsingContext(EFI_HII_HANDLE Handle, UINTN Variable = 0)
      : HiiHandle(Handle), VariableIndex(Variable), mOuter(gCurrent) {
    gCurrent = this;
  }
  ~BrowsingContext() { gCurrent = mOuter; }
  BrowsingContext(const BrowsingContext&) = delete;
  BrowsingContext& operator=(const BrowsingContext&) = delete;

  // Null while no driver is being called.
  static const BrowsingContext* Current() { return gCurrent; }

  const EFI_HII_HANDLE HiiHandle;
  const UINTN VariableIndex;

 private:
  static inline const BrowsingContext* gCurrent = nullptr;

  const BrowsingContext* const mOuter;
};

inline bool IsDriverCallbackActive() {
  return BrowsingContext::Current() != nullptr;
}
