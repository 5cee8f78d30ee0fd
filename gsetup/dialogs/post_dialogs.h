// The graphical dialogs that stand in for the post screen's while the graphical setup runs. All are modal.
#pragma once

#include "platform/protocols/post_screen.h"

SHOW_MESSAGE_DIALOG GraphicalDisplayMsgBox;
SHOW_MENU_DIALOG GraphicalDisplayMenu;
SHOW_PROGRESS_DIALOG GraphicalDisplayProgress;

// A message box with two strings of the driver's own. Choice receives 0 for Ok or Yes, else 1.
EFI_STATUS MessageBoxIds(EFI_STRING_ID Title, EFI_STRING_ID Text, UINT8 Type = kMessageBoxOk, UINT8* Choice = nullptr);
