#include "gsetup/session/boot_attempt.h"

#include "engine/post/graphics_screen.h"
#include "gsetup/session/pointer_source.h"
#include "toolkit/render/display.h"

BootAttempt::BootAttempt() : mWidth(GetDisplay().GetWidth()), mHeight(GetDisplay().GetHeight()) {
  GetDisplay().SaveScreen();
  SuspendPointer();
}

BootAttempt::~BootAttempt() {
  ResumePointer();
  SetGopModeForResolution({mWidth, mHeight});
  GetDisplay().RestoreScreen();
}
