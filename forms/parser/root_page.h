// The root page: a submenu for each top-level page, with spacers between them.
#pragma once

#include "forms/tables/records.h"

// Starts the count of entries over, with those that the setup data brings.
void ResetTopLevelEntries(UINTN BuiltinCount);

// Appends an entry that leads to `Target` and returns it.
SETUP_CONTROL_RECORD& AddTopLevelEntry(const SETUP_PAGE_RECORD& Target);

// The root page belongs to no driver's form set, so the browser makes the REF opcodes of its entries itself.
void GiveEntryOpcode(SETUP_CONTROL_RECORD& Entry, EFI_STRING_ID Prompt, EFI_STRING_ID Help);
