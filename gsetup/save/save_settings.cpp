#include "gsetup/save/save_settings.h"

#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/easy/easy_page.h"
#include "gsetup/easy/edited_boot_order.h"
#include "gsetup/favourites/favourites.h"
#include "gsetup/front/front_page.h"
#include "gsetup/session/language.h"
#include "string_ids.h"

bool SaveSettings() {
  if (gEasyPage.IsMain()) {
    StoreEasyTuningMode();
    StoreEditedBootOrder();
  }
  EFI_STATUS Status = SaveSetupVariables();
  // A no-submit check has shown its own message.
  if (Status == EFI_ABORTED)
    return false;
  // Even a save that fails has stored some values, and their reset stays due after a discard.
  gExitRequested = true;
  KeepFirstFailure(Status, SaveFavorites());
  KeepFirstFailure(Status, SaveFrontPageOrder());
  if (EFI_ERROR(Status)) {
    ReportSaveFailure();
    return false;
  }
  // From now on a discard goes back to this language.
  RememberLanguage();
  gLanguageAtEntry = CopyCachedVariable(kLanguageVariableIndex);
  return true;
}

void ReportSaveFailure() {
  MessageBoxIds(STR_ERROR, STR_SETTINGS_NOT_SAVED);
}
