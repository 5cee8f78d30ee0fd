// The consequential actions of setup. Each asks in the confirmation dialog first, and returns at once.
#pragma once

#include "platform/uefi/types.h"

void AskSaveAndExit();
void AskSaveAndReset();
void AskExitWithoutSaving();
void AskResetWithoutSaving();
void AskSaveValues();
void AskLoadPreviousValues();
void AskLoadOptimizedDefaults();
void AskSaveUserDefaults();
void AskRestoreUserDefaults();

// Esc on a tab's own page: discards the changes and goes to the front page.
void AskLeaveSetupPages();

// The buttons of the front page's boot-priority and boot-override popups.
void AskSaveBootOrder();
void AskSaveExitFromFrontPage();

// The notify function of the timer that resets the system after a firmware update.
void ResetTimerCallback(EFI_EVENT Event, void* Context);
