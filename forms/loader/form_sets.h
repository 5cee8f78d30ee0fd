// Loads the form sets of the HII database and merges them with the built-in tables.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/status.h"

// The page under which the top pages of added form sets are hung; 0 until the graphical setup names one.
extern UINT16 gDynamicParentPage;

// Builds the merged tables, from scratch each time, and starts watching for package changes. During SendForm only the
// caller's form sets are loaded.
EFI_STATUS LoadFormSets();

// Frees everything that LoadFormSets built and returns to the built-in tables.
void FreeDynamicPages();

// EFI_INVALID_PARAMETER unless the package list holds a loaded form set.
EFI_STATUS GetFormSetTitleAndHelp(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID& Title, EFI_STRING_ID& Help);
