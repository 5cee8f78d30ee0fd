// Screens that are called but not built yet. Each body goes when its screen arrives, and this file with the last.
#include "engine/graphical_setup.h"
#include "gsetup/popups/screen_capture.h"
#include "gsetup/update_utility.h"
#include "platform/uefi/status.h"
#include "toolkit/application.h"
#include "toolkit/core/loop.h"

// Screen capture.
void OnScreenCaptureKey() {}

// Overclocking profiles.
EFI_STATUS RunOcProfilePage(PROFILE_CALLBACK) {
  return EFI_UNSUPPORTED;
}
