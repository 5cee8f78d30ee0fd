#include "gsetup/session/boot_attempt.h"

#include "engine/boot/boot_failure.h"
#include "engine/boot/launch.h"
#include "engine/post/graphics_screen.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/session/pointer_source.h"
#include "string_ids.h"
#include "toolkit/render/display.h"

EFI_STATUS BootEntryFromSetup(UINTN Entry) {
  EFI_STATUS Status;
  {
    const BootAttempt Attempt;
    Status = LaunchBootMenuEntry(Entry);
  }
  return Status;
}

void ReportFailedBootFromSetup(UINTN Entry, EFI_STATUS Status) {
  if (EFI_ERROR(Status))
    MessageBoxIdText(STR_BOOT_FAILED, DescribeFailedBootMenuEntry(Entry, Status, TEXT_FOR::Setup).c_str());
}

BootAttempt::BootAttempt() : mWidth(GetDisplay().GetWidth()), mHeight(GetDisplay().GetHeight()) {
  GetDisplay().SaveScreen();
  SuspendPointer();
}

BootAttempt::~BootAttempt() {
  ResumePointer();
  SetGopModeForResolution({mWidth, mHeight});
  GetDisplay().RestoreScreen();
}
