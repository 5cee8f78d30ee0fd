// Lets a test driver run in place of the boot flow.
#pragma once

#include "platform/libc/image_entry.h"
#include "platform/protocols/post_screen.h"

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

}  // namespace rig
