// Records on whose behalf the browser is calling a driver, which is what BrowserCallback serves.
#pragma once

#include "platform/uefi/hii.h"

// Set while an action runs over all interactive questions.
inline bool gBrowserActionRunning = false;

// Lives on the stack for the length of a call into a driver; calls may nest.
class BROWSING_CONTEXT {
 public:
  // For a question's callback.
  BROWSING_CONTEXT(EFI_HII_HANDLE Handle, UINTN Variable) : BROWSING_CONTEXT(Handle, Variable, false) {}
  // For reading or writing the driver's storage.
  explicit BROWSING_CONTEXT(EFI_HII_HANDLE Handle) : BROWSING_CONTEXT(Handle, 0, true) {}
  ~BROWSING_CONTEXT() { gCurrent = mOuter; }
  BROWSING_CONTEXT(const BROWSING_CONTEXT&) = delete;
  BROWSING_CONTEXT& operator=(const BROWSING_CONTEXT&) = delete;

  // Null while no driver is being called.
  static const BROWSING_CONTEXT* Current() { return gCurrent; }

  const EFI_HII_HANDLE HiiHandle;
  const UINTN VariableIndex;
  const bool IsStorageAccess;

 private:
  BROWSING_CONTEXT(EFI_HII_HANDLE Handle, UINTN Variable, bool Storage)
      : HiiHandle(Handle), VariableIndex(Variable), IsStorageAccess(Storage), mOuter(gCurrent) {
    gCurrent = this;
  }

  static inline const BROWSING_CONTEXT* gCurrent = nullptr;

  const BROWSING_CONTEXT* const mOuter;
};

inline bool IsDriverCallbackActive() {
  return BROWSING_CONTEXT::Current() != nullptr;
}
