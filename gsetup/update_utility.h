// The way from the graphical setup into the firmware update utility, which implements it.
#pragma once

#include "platform/uefi/types.h"

// One byte; 1 has setup open the utility at once.
inline constexpr CHAR16 kEnterUpdateVariableName[] = u"EnterVyxUpdate";
inline constexpr EFI_GUID kEnterUpdateVariableGuid = "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid;

// Shows the utility; the main loop then runs it.
void RunFlashUtility();
