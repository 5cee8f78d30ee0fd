// The consequential actions of setup. Each asks in the confirmation dialog first, and returns at once.
#pragma once

void AskSaveAndExit();
void AskSaveAndReset();
void AskExitWithoutSaving();
void AskResetWithoutSaving();

// Esc on a tab's own page: discards the changes and goes to the front page.
void AskLeaveSetupPages();
