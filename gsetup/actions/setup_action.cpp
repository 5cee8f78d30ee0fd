#include "gsetup/actions/setup_action.h"

#include "engine/boot/launch.h"
#include "engine/hooks/hooks.h"
#include "engine/variables/snapshot.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "gsetup/bridge/view.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/easy/easy_page.h"
#include "gsetup/easy/edited_boot_order.h"
#include "gsetup/front/front_page.h"
#include "gsetup/popups/password_dialog.h"
#include "gsetup/readouts/tuning_mode.h"
#include "gsetup/save/save_settings.h"
#include "gsetup/session/boot_attempt.h"
#include "gsetup/session/language.h"
#include "gsetup/session/session.h"
#include "string_ids.h"
#include "toolkit/core/loop.h"

namespace {

void ShowNewValues() {
  RefreshMainPanes();
  ShowMainTree();
}

// A reset stays due only when values that asked for it have been saved.
void DiscardChanges() {
  DiscardEditedBootOrder();
  LoadPreviousValues();
  RememberOverclockState();
  AdoptCachedLanguage();
  RefreshMainPanes();
}

void SaveAndQuit(bool Reset) {
  if (!SaveSettings())
    return;
  gResetRequired |= Reset;
  QuitMainLoop();
}

void QuitWithoutSaving() {
  gExitRequested = false;
  QuitMainLoop();
}

void LeaveSetupPages() {
  DiscardChanges();
  LeaveSetupCleanup();
  gExitRequested = gResetRequired;  // the pages can be opened and discarded again, and must not drop that reset
  ShowFrontPage();
}

void LoadOptimizedDefaults() {
  RunLoadDefaultsActionHook(gStdDefaults, nullptr);
  LoadDefaultTuningMode();
  DiscardEditedBootOrder();
  if (gEasyPage.IsMain())
    ReloadEasyPage();
  ShowNewValues();
}

void SaveUserDefaults() {
  if (EFI_ERROR(SaveVariableSnapshot()))
    ReportSaveFailure();
  else
    RememberLanguage();
}

void RestoreUserDefaults() {
  DiscardEditedBootOrder();
  RestoreVariableSnapshot();
  RememberOverclockState();
  ShowNewValues();
}

void WriteBootOrder() {
  if (const std::vector<UINT16> Order = TakeEditedBootOrder(); !Order.empty())
    SaveEditedBootOrder(Order);
  ShowFrontPage();
}

void BootShell() {
  const BootAttempt Attempt;
  if (EFI_ERROR(BootFromFirmwareVolumeFile(kBuiltInShellFile)))
    BootFromRemovableMedia(u"\\EFI\\BOOT\\BOOTX64.EFI");
}

}  // namespace

void OnConfirmAction(SETUP_ACTION Action) {
  switch (Action) {
    case SETUP_ACTION::SaveAndExit: return SaveAndQuit(false);
    case SETUP_ACTION::SaveAndReset: return SaveAndQuit(true);
    case SETUP_ACTION::SaveValues: SaveSettings(); return;
    case SETUP_ACTION::ExitWithoutSaving: DiscardChanges(); return QuitWithoutSaving();
    case SETUP_ACTION::ResetWithoutSaving: gResetRequired = true; return QuitWithoutSaving();
    case SETUP_ACTION::LeaveSetupPages: return LeaveSetupPages();
    case SETUP_ACTION::LoadPreviousValues: DiscardChanges(); return ShowMainTree();
    case SETUP_ACTION::LoadOptimizedDefaults: return LoadOptimizedDefaults();
    case SETUP_ACTION::SaveUserDefaults: return SaveUserDefaults();
    case SETUP_ACTION::RestoreUserDefaults: return RestoreUserDefaults();
    case SETUP_ACTION::WriteBootOrder: return WriteBootOrder();
    case SETUP_ACTION::ShowFrontPage: return ShowFrontPage();
    case SETUP_ACTION::RetryPassword: return LoadPasswordDialog();
    case SETUP_ACTION::Information: return;
    case SETUP_ACTION::ClearPassword: return ClearDialogPassword();
    default: return BootShell();
  }
}

void OnConfirmCancel(SETUP_ACTION Action) {
  switch (Action) {
    case SETUP_ACTION::ClearPassword:
    case SETUP_ACTION::RetryPassword: return LoadPasswordDialog();
    case SETUP_ACTION::WriteBootOrder: DiscardEditedBootOrder(); return ShowMainTree();
    default:
      if (Action > SETUP_ACTION::ShowFrontPage)
        ShowFrontPage();
  }
}
