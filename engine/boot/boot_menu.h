// The boot menu: choosing one entry to boot in place of the boot order.
#pragma once

#include "platform/uefi/types.h"

// The entry that BootMenuSelection boots first.
extern UINT16 gBootMenuChoice;

// Checks the setup password and prepares the list of entries.
EFI_STATUS InitBootMenu();
// The text-mode menu, and the one made with the post-screen menu dialog.
void RunBootMenu();
void ShowBootMenuFromBootFlow();
// Boots the chosen entry, and then every other that is enabled.
void BootMenuSelection();
