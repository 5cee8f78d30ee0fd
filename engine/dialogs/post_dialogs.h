// The text-mode dialogs behind the post-screen protocol. Its members have checked that there is a console.
#pragma once

#include "platform/protocols/post_screen.h"

SHOW_MESSAGE_DIALOG ShowMessageBox;
SHOW_MESSAGE_DIALOG_EX ShowMsgBoxEx;
SHOW_PROGRESS_DIALOG ShowProgressBox;
// Returns at once. Title may be empty and Timer null.
SHOW_INFO_DIALOG ShowInfoBox;
SHOW_MENU_DIALOG ShowPostMenu;
SHOW_MULTI_FIELD_ENTRY_DIALOG ShowMultiFieldTextBox;
