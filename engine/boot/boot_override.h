// The special controls that boot something or run an action when they are chosen in the text-mode pages.
#pragma once

#include "platform/uefi/types.h"

struct SETUP_CONTROL_RECORD;
struct SPECIAL_CONTROL_RECORD;

// Selects a legacy group and counts its members for the page of its priorities.
void ShowLegacyGroup(UINT16 Position);

// Boots the firmware file that a special control names, or else the first of its file paths that starts.
EFI_STATUS BootSpecialControlFile(const SPECIAL_CONTROL_RECORD& Special);

// True when the control was such a one and its action has run.
bool RunBootOverrideAction(SETUP_CONTROL_RECORD& Control);
