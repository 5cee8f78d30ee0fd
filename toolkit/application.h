// What the toolkit asks of the application that is built on it. The graphical setup implements the functions.
#pragma once

#include <string>

#include "platform/protocols/hosted_graphics.h"

// Set by the application to have the main loop call ShowPendingPage at the end of its pass.
inline bool gPendingPageSwitch = false;

// False while a page slides or a drop-down list is open, when the application must not rebuild widgets.
inline bool gTransitionIdle = true;

void ShowPendingPage();

// Shows "Invalid Input Range" until the user dismisses it, and then the page again with the focus on Item, the edit
// box's item id.
void ShowInvalidRangeMessage(void* Item);
// Warns that the multi-line editor has reached its last line.
void ShowLineLimitWarning();
// The tooltip of a fan curve's point while it is dragged.
std::u16string DescribeFanPoint(int Degrees, int Percent);

// The hosted window serves the editors as an on-screen keyboard. Without a client these do nothing.
EFI_STATUS EnterHostedWindowMode(HostedInputMode Mode);
void LeaveHostedWindowMode();
// True while the pointer is on that window, where a press does not end the input mode.
bool HostedWindowKeepsMode();
