// The engine's post-screen protocol. Its dialog members go to the platform's override when there is one.
#pragma once

#include "platform/protocols/post_screen_override.h"

// Writable: the graphical setup puts its own dialogs in while it runs.
extern POST_SCREEN_PROTOCOL gPostScreenProtocol;
extern BOOT_LOGO_NOTIFICATION_PROTOCOL gBootLogoNotification;

EFI_STATUS ShowPostText(const CHAR16* Text);
EFI_STATUS ShowPostTextEx(const CHAR16* Text, UINT64 Mode);
EFI_STATUS DrawTextOnLogoScreen(const CHAR16* Text, INT64 X, INT64 Y, IMAGE_PLACEMENT Placement, UINT32 Foreground,
                                UINT32 Background);
EFI_STATUS LeaveLogoForTextScreen();
EFI_STATUS SetPostTextCursor(UINT64 Column, UINT64 Row);
EFI_STATUS GetPostTextCursor(UINT64* Column, UINT64* Row);
EFI_STATUS SetPostTextColour(UINT8 Attribute);
EFI_STATUS GetPostTextColour(UINT8* Attribute);
EFI_STATUS MarkBootLogoGone();

SHOW_MESSAGE_DIALOG ShowMessageDialog;
OPEN_POST_PROGRESS_BAR OpenPostProgressBar;
STEP_POST_PROGRESS_BAR StepPostProgressBar;
GET_POST_PHASE GetPostPhase;
SHOW_INFO_DIALOG ShowInfoDialog;
SHOW_MENU_DIALOG ShowMenuDialog;
SHOW_MESSAGE_DIALOG_EX ShowMessageDialogEx;
SHOW_PROGRESS_DIALOG ShowProgressDialog;
SHOW_MULTI_FIELD_ENTRY_DIALOG ShowMultiFieldEntryDialog;
