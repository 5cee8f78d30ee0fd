// What the buttons of the confirmation dialog do. A form set's exit items name theirs by these codes too.
#pragma once

#include "platform/uefi/types.h"

enum class SETUP_ACTION : UINT8 {
  SaveAndExit = 1,
  ExitWithoutSaving = 2,
  SaveValues = 3,
  LoadPreviousValues = 4,
  LoadOptimizedDefaults = 5,
  SaveUserDefaults = 6,
  RestoreUserDefaults = 7,
  SaveAndReset = 9,
  ResetWithoutSaving = 10,
  WriteBootOrder = 15,   // the order dragged in the front page's boot-priority popup
  LeaveSetupPages = 16,  // discards the changes and shows the front page
  ClearPassword = 18,    // of the password dialog's question
  RetryPassword = 19,
  Information = 20,
  ShowFrontPage = 24,
  FlashUtility = 0x27,  // an exit item only; it asks nothing
};

// Both start with the dialog closed. Any other code boots the shell on Ok, and shows the front page on Cancel.
void OnConfirmAction(SETUP_ACTION Action);
void OnConfirmCancel(SETUP_ACTION Action);
