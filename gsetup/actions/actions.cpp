#include "gsetup/actions/actions.h"

#include "engine/graphical_setup.h"
#include "engine/variables/snapshot.h"
#include "gsetup/dialogs/confirm_dialog.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/save/save_exit_popup.h"
#include "gsetup/update_utility.h"
#include "platform/uefi/services.h"
#include "string_ids.h"

namespace {

constexpr MESSAGE_RECORD kSaveAndExitMessage = {STR_SAVE_AND_EXIT, STR_SAVE_AND_EXIT_QUESTION};
constexpr MESSAGE_RECORD kExitMessage = {STR_EXIT_WITHOUT_SAVING, STR_EXIT_WITHOUT_SAVING_QUESTION};

struct ACTION_ENTRY {
  SETUP_ACTION Code;
  void (*Handler)();
};

// What a form set's exit items do.
constexpr ACTION_ENTRY gActionTable[] = {
    {SETUP_ACTION::FlashUtility, RunFlashUtility},
    {SETUP_ACTION::SaveAndExit, AskSaveAndExit},
    {SETUP_ACTION::ExitWithoutSaving, AskExitWithoutSaving},
    {SETUP_ACTION::SaveAndReset, OpenSaveExitPopup},
    {SETUP_ACTION::ResetWithoutSaving, AskResetWithoutSaving},
    {SETUP_ACTION::SaveValues, AskSaveValues},
    {SETUP_ACTION::LoadPreviousValues, AskLoadPreviousValues},
    {SETUP_ACTION::LoadOptimizedDefaults, AskLoadOptimizedDefaults},
    {SETUP_ACTION::SaveUserDefaults, AskSaveUserDefaults},
    {SETUP_ACTION::RestoreUserDefaults, AskRestoreUserDefaults},
};

}  // namespace

void RunExitPageAction(UINT8 ActionId) {
  for (const ACTION_ENTRY& Entry : gActionTable) {
    if (Entry.Code == SETUP_ACTION{ActionId})
      Entry.Handler();
  }
}

void AskSaveAndExit() {
  ShowConfirmDialog(kSaveAndExitMessage, SETUP_ACTION::SaveAndExit);
}

void AskSaveAndReset() {
  ShowConfirmDialog({STR_SAVE_AND_RESET, STR_SAVE_AND_RESET_QUESTION}, SETUP_ACTION::SaveAndReset);
}

void AskExitWithoutSaving() {
  ShowConfirmDialog(kExitMessage, SETUP_ACTION::ExitWithoutSaving);
}

void AskResetWithoutSaving() {
  ShowConfirmDialog({STR_RESET_WITHOUT_SAVING, STR_RESET_WITHOUT_SAVING_QUESTION}, SETUP_ACTION::ResetWithoutSaving);
}

void AskSaveValues() {
  ShowConfirmDialog({STR_SAVE_VALUES, STR_SAVE_VALUES_QUESTION}, SETUP_ACTION::SaveValues);
}

void AskLoadPreviousValues() {
  ShowConfirmDialog({STR_LOAD_PREVIOUS_VALUES, STR_LOAD_PREVIOUS_VALUES_QUESTION}, SETUP_ACTION::LoadPreviousValues);
}

void AskLoadOptimizedDefaults() {
  ShowConfirmDialog({STR_LOAD_OPTIMIZED_DEFAULTS, STR_LOAD_OPTIMIZED_DEFAULTS_QUESTION},
                    SETUP_ACTION::LoadOptimizedDefaults);
}

void AskSaveUserDefaults() {
  ShowConfirmDialog({STR_SAVE_USER_DEFAULTS, STR_SAVE_VALUES_QUESTION}, SETUP_ACTION::SaveUserDefaults);
}

void AskRestoreUserDefaults() {
  if (!HasVariableSnapshot()) {
    MessageBoxIds(STR_RESTORE_USER_DEFAULTS, STR_NO_USER_DEFAULTS);
    return;
  }
  ShowConfirmDialog({STR_RESTORE_USER_DEFAULTS, STR_RESTORE_USER_DEFAULTS_QUESTION}, SETUP_ACTION::RestoreUserDefaults);
}

void AskLeaveSetupPages() {
  ShowConfirmDialog(kExitMessage, SETUP_ACTION::LeaveSetupPages);
}

void AskSaveBootOrder() {
  ShowConfirmDialog(kSaveAndExitMessage, SETUP_ACTION::WriteBootOrder);
}

void AskSaveExitFromFrontPage() {
  ShowConfirmDialog(kSaveAndExitMessage, SETUP_ACTION::ShowFrontPage);
}

void ResetTimerCallback(EFI_EVENT, void*) {
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}
