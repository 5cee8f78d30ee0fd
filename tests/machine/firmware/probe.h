// Lets a test driver run in place of the boot flow, and time what it sees.
#pragma once

#include "platform/hardware.h"
#include "platform/libc/image_entry.h"
#include "platform/protocols/post_screen.h"
#include "platform/tsc_frequency.h"

namespace rig {

// The boot manager calls Body, at TPL_APPLICATION and with the consoles connected. The machine then idles.
inline EFI_STATUS RunInsteadOfBootFlow(void (*Body)()) {
  static POST_SCREEN_PROTOCOL gOwnPostScreen;
  static void (*gBody)();
  gBody = Body;

  auto* PostScreen = LocateProtocol<POST_SCREEN_PROTOCOL>();
  (PostScreen ? *PostScreen : gOwnPostScreen).RunPostAndBootFlow = []() -> EFI_STATUS {
    gBody();
    for (;;)
      asm volatile("hlt");
  };
  EFI_HANDLE Handle = nullptr;
  return PostScreen ? EFI_SUCCESS : InstallProtocol(Handle, &gOwnPostScreen);
}

// The time-stamp counter starts at 0 with the machine, so a reading of it is the guest's own time since power-on: it
// leaves out the emulator's start and the host's delay in reading the log. The first call measures the counter's
// rate, which takes a few milliseconds, so read the counter before it.
inline UINT64 TicksToMicroseconds(UINT64 Ticks) {
  constexpr UINT64 kMicrosecondsPerMillisecond = 1000;
  return Ticks * kMicrosecondsPerMillisecond / (GetTscFrequency() / kMicrosecondsPerMillisecond);
}

}  // namespace rig
