// The one-of questions whose choices are not in the forms: language, and boot, driver and legacy device order.
#pragma once

#include "platform/uefi/hii.h"

struct SETUP_CONTROL_RECORD;

// Also moves the question's texts into the engine's own package list, which has every language.
void BuildLanguageOptions(SETUP_CONTROL_RECORD& Control);
// Selected is the position in the option list of the default choice.
void BuildBootOrderOptions(SETUP_CONTROL_RECORD& Control, UINTN Selected);
void BuildDriverOrderOptions(SETUP_CONTROL_RECORD& Control, UINTN Selected);
// Gives a one-of the selected legacy group's members as its options, and moves its offset into that group.
void BuildLegacyPriorityOptions(SETUP_CONTROL_RECORD& Control, UINTN Selected);

// A string with the name of the option at this position of its list.
EFI_STRING_ID GetBootOptionNameString(EFI_HII_HANDLE Handle, UINTN Position);
EFI_STRING_ID GetDriverOptionNameString(EFI_HII_HANDLE Handle, UINTN Position);
