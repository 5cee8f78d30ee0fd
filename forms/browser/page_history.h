// The way by which the user reached the current text-mode page, so that Esc can go back. Pages are remembered by their
// form, which outlasts changes of the page table.
#pragma once

#include <optional>

#include "platform/uefi/status.h"

// Notes a move between pages; a move to a page on the way cuts the way there. EFI_ABORTED for an unknown page.
EFI_STATUS RecordPageHistory(UINTN FromPage, UINTN ToPage);

// The page from which `PageIndex` was entered.
std::optional<UINTN> GetPreviousPageFromHistory(UINTN PageIndex);

void ResetPageHistory();
