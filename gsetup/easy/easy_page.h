// The easy mode: a one-screen dashboard of the board.
#pragma once

#include "gsetup/items/item_screen.h"

extern ItemScreen gEasyPage;

// Builds the page, once per run.
void FillEasyPageInfo();

void EnterEasyMode();
void LeaveEasyMode();

// Writes the tuning mode that the page's selector shows into the cached settings.
void StoreEasyTuningMode();

// After the defaults were loaded: reads the memory profile, the tuning mode and the boot list again.
void ReloadEasyPage();
