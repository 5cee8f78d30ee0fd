#include "gsetup/session/session.h"

#include "engine/engine_entry.h"
#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/hooks/hooks.h"
#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/callbacks.h"
#include "forms/loader/form_sets.h"
#include "gsetup/advanced/advanced_frame.h"
#include "gsetup/bridge/view.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/easy/easy_page.h"
#include "gsetup/favourites/favourites.h"
#include "gsetup/layouts/blank_screen_layout.h"
#include "gsetup/popups/hosted_window.h"
#include "gsetup/readouts/board_readouts.h"
#include "gsetup/session/entry_snapshot.h"
#include "gsetup/session/language.h"
#include "gsetup/session/setup_settings.h"

bool gHideTitlePicture;

namespace {

ItemScreen gBlankScreen;
bool gGraphicalSetupOpened;

EFI_STATUS LoadSetupVariables() {
  const EFI_STATUS Status = LoadDefaultsAndCache();
  if (!EFI_ERROR(Status))
    RunCallbacksForAllPages(EngineAction::Retrieve);
  FreeVariableBaseCache();
  return Status;
}

EFI_STATUS LoadForms() {
  gSetupRequested = false;
  PrepareSetupScreenOnce();
  if (const EFI_STATUS Status = LoadFormSets(); EFI_ERROR(Status))
    return Status;
  RunCallbacksForAllPages(EngineAction::FormOpen);
  if (const EFI_STATUS Status = LoadSetupVariables(); EFI_ERROR(Status))
    return Status;

  if (!IsLanguageRemembered())
    RememberLanguage();
  RunSetupEntryHook();
  RunHook(HOOK_SETUP_ENTRY_LATE);
  if (UINT32 Index; FindVariableById(kResetNoticeVarStoreId, &Index)) {
    const UINT16 NoReset = 0;
    SetCachedValue(Index, 0, sizeof(NoReset), &NoReset);
  }
  UpdateEntrySnapshot();
  return EFI_SUCCESS;
}

void BuildScreens() {
  gHideTitlePicture = GetCachedSetup().HideTitlePicture != 0;
  RefreshBoardReadouts();
  FillEasyPageInfo();
  BuildAdvancedFrame();
  LoadFavorites();
}

}  // namespace

void ShowBlankScreen() {
  gBlankScreen.Build<BlankScreenLayout>();
  gBlankScreen.Show();
}

void OpenGraphicalSetup() {
  if (!gAdvancedFrame.Root()) {
    ShowBlankScreen();  // for a dialog that a driver shows while its forms load
    gGraphicalSetupOpened = true;
    if (EFI_ERROR(LoadForms())) {
      MessageBoxIds(STR_ERROR, STR_SETUP_NOT_LOADED);
      return;
    }
    BuildScreens();
  }
  ShowAdvancedFrame();
  if (GetCachedSetup().StartInEasyMode)
    EnterEasyMode();
}

bool HasSetupScreen() {
  return GetShownTree() && !gBlankScreen.IsShown();
}

void CloseGraphicalSetup() {
  if (std::exchange(gGraphicalSetupOpened, false))
    CleanUpEngine(EFI_SUCCESS);
}

void LeaveSetupCleanup() {
  HideHostedWindow();
  if (RestoreLanguage())
    RefreshMainPanes();
}
