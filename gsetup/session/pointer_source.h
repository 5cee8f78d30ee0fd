// The board's pointer device, as the graphical setup drives it and as the toolkit polls it.
#pragma once

#include "platform/uefi/types.h"

// Locates the device, gives it the screen and hands it to the toolkit. False without a device.
bool StartPointer(UINT32 ScreenWidth, UINT32 ScreenHeight);
void StopPointer();

// Around handing the machine to a boot option.
void SuspendPointer();
void ResumePointer();

// Hides the cursor, as a progress box does, or shows it again.
void SetPointerShown(bool Shown);

// The user is moving or pressing the pointer, so slow periodic work should wait.
bool IsPointerBusy();
