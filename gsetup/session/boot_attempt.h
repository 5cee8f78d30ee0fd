// Lends the screen and the pointer to a boot option started from setup.
#pragma once

#include "platform/uefi/types.h"

// Lives for as long as something is being booted. If that returns, the graphics mode, the picture and the pointer are
// put back as they were.
class BootAttempt;

// Starts the boot menu's entry with the screen lent to it.
EFI_STATUS BootEntryFromSetup(UINTN Entry);
// Once setup is back on the screen: when the status is an error, a box says which entry did not start, and why.
void ReportFailedBootFromSetup(UINTN Entry, EFI_STATUS Status);

class BootAttempt {
 public:
  BootAttempt();
  ~BootAttempt();
  BootAttempt(const BootAttempt&) = delete;
  BootAttempt& operator=(const BootAttempt&) = delete;

 private:
  UINT32 mWidth;
  UINT32 mHeight;
};
