// The graphical dialogs that stand in for the post screen's while the graphical setup runs.
#pragma once

#include "platform/protocols/post_screen.h"

SHOW_MESSAGE_DIALOG GraphicalDisplayMsgBox;
// Shows only the items that can be chosen. EFI_UNSUPPORTED when the menu is left without a choice.
SHOW_MENU_DIALOG GraphicalDisplayMenu;
// Draws and returns; it reads no keys.
SHOW_PROGRESS_DIALOG GraphicalDisplayProgress;

// A message box with strings of the driver's own. Choice receives 0 for Ok or Yes, else 1.
EFI_STATUS MessageBoxIds(EFI_STRING_ID Title, EFI_STRING_ID Text, UINT8 Type = kMessageBoxOk, UINT8* Choice = nullptr);
EFI_STATUS MessageBoxIdText(EFI_STRING_ID Title, const CHAR16* Text, UINT8 Type = kMessageBoxOk,
                            UINT8* Choice = nullptr);

// The text id that marks a menu item as one that cannot be chosen.
inline constexpr EFI_STRING_ID kUnselectableItemText = 1;
