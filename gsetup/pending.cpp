// Screens that are called but not built yet. Each body goes when its screen arrives, and this file with the last.
#include "engine/graphical_setup.h"
#include "gsetup/favourites/favourites.h"
#include "gsetup/popups/date_time_popup.h"
#include "gsetup/popups/password_dialog.h"
#include "gsetup/popups/screen_capture.h"
#include "gsetup/update_utility.h"
#include "platform/uefi/status.h"
#include "toolkit/application.h"
#include "toolkit/core/loop.h"

// Update utility.
void RunFlashUtility() {}

// Favourites.
void LoadFavorites() {}
void SaveFavorites() {}
void OpenFavoritesPicker() {}
std::vector<SETUP_CONTROL_RECORD*> GetFavoriteControls() {
  return {};
}

// Password dialog.
void OpenPasswordDialog(const SETUP_CONTROL_RECORD&) {}
const SETUP_CONTROL_RECORD* GetPasswordDialogQuestion() {
  return nullptr;
}
void ReloadPasswordDialog() {}

// Screen capture.
void OnScreenCaptureKey() {}

// Overclocking profiles.
EFI_STATUS RunOcProfilePage(PROFILE_CALLBACK) {
  return EFI_UNSUPPORTED;
}

// Date and time popup.
void OpenDateTimePopup() {}
