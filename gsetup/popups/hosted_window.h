// The window of the platform's hosted-graphics client, such as an on-screen keyboard. The calls that the edit boxes
// make are in toolkit/application.h. Without a client all of these do nothing.
#pragma once

#include "platform/uefi/types.h"

bool IsHostedWindowActive();
void ToggleHostedWindow();
void RaiseHostedWindow();
void HideHostedWindow();

// True when the client takes the pointer at that place.
bool IsPointerInHostedWindow(UINT32 X, UINT32 Y);

// At the end of a run, before the toolkit's root element goes.
void ReleaseHostedWindow();
