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

// After the cached settings were changed elsewhere: reads the memory profile, the tuning mode, the fan curve and the
// boot list again.
void ReloadEasyPage();

// Draws the CPU fan's live curve. Does nothing before the page has first been shown.
void RefreshEasyFanGraph();

// Gives the tuning panel's room to the boot list, or back.
void OnBootListSwitchAll();

// A read-out that does not change while setup runs; the item's argument is its MAIN_PAGE_INFO.
ITEM_CONTENT GetEasyInformation(const ITEM_NODE& Item);
