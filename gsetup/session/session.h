// One run of the graphical setup, as its screens see it.
#pragma once

#include "platform/uefi/types.h"

// The board's wish that screens leave out their decorative title picture.
extern bool gHideTitlePicture;

// Loads the form sets and builds the pages, the first time in a run, and shows the start page.
void OpenGraphicalSetup();

// Frees what OpenGraphicalSetup had the engine load, so that the next run starts afresh.
void CloseGraphicalSetup();

// An empty black page: what shows before the first real one, and behind the power-on boot menu.
void ShowBlankScreen();

// After the changes have been discarded: puts the hosted window away and the remembered language back.
void LeaveSetupCleanup();

// False while nothing but the blank screen shows, from which the user could not leave.
bool HasSetupScreen();
