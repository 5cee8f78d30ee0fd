#include "gsetup/save/save_settings.h"

#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/loader/form_sets.h"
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
  EFI_STRING_ID Title = 0;
  EFI_STRING_ID Help = 0;
  if (!gRefusingFormSet || EFI_ERROR(GetFormSetTitleAndHelp(gRefusingFormSet, Title, Help)) || Title == 0) {
    MessageBoxIds(STR_ERROR, STR_SETTINGS_NOT_SAVED);
    return;
  }
  const std::u16string Name = GetHiiText(gRefusingFormSet, Title);
  MessageBoxIdText(STR_ERROR, FormatText(GetHiiText(STR_FORM_SET_NOT_SAVED).c_str(), Name.c_str()).c_str());
}
