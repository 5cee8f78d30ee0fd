// What the toolkit asks of the application that is built on it. The graphical setup implements the functions.
#pragma once

#include "platform/uefi/types.h"

// Set by the application to have the main loop call ShowPendingPage at the end of its pass.
inline bool gPendingPageSwitch = false;

// False while a page slides or a drop-down list is open, when the application must not rebuild widgets.
inline bool gTransitionIdle = true;

void ShowPendingPage();
