// The board's corrections to the page tree, applied whenever setup opens.
#pragma once

#include <span>

#include "platform/uefi/types.h"

struct PAGE_RULE {
  EFI_GUID FormSet;
  UINT16 FormId;
};

// A row with this GUID opens the start-page group of the boot flow in its FormId.
inline constexpr EFI_GUID kStartPageGroupMarker = "9204ECBE-A665-49D3-86DE-081299E223EF"_guid;

// The pages of the boot flow's group, or else of the normal flow's.
std::span<const PAGE_RULE> FindStartPageGroup(std::span<const PAGE_RULE> Groups, UINT32 BootFlow);

// The only pages that the text-mode tab strip offers; empty when it offers all.
extern std::span<const PAGE_RULE> gStartPages;

void ApplySetupEntryPageRules();
