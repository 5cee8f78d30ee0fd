// The board's main form set, and which of its forms stand at the top level.
#pragma once

#include "forms/tables/records.h"

inline constexpr EFI_GUID kMainFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

// Whether the page is one of the main form set's tabs.
bool MatchesTopLevelPageRule(const SETUP_PAGE_RECORD& Page);
