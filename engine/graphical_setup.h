// What the engine needs of the graphical setup, which lies above it and implements these calls.
#pragma once

#include "platform/uefi/types.h"

// Runs setup, the boot menu or the update utility. Does not return when the user leaves with a save.
EFI_STATUS EnterGraphicalSetup();

// Once per boot, before the first setup or boot-menu screen: runs the setup password check.
void PrepareSetupScreenOnce();

// Runs the handler that the exit page's action table has for the id; an unknown id does nothing.
void RunExitPageAction(UINT8 ActionId);
