// Applies or discards the edits of one page and of every page that its submenus lead to, each page once.
#pragma once

#include "platform/uefi/status.h"

// Writes the questions' bytes from the cache to storage. Tries every question and returns the first failure.
EFI_STATUS WritePageQuestions(UINTN PageIndex);

// Reads the questions' bytes from storage back into the cache.
EFI_STATUS ReloadPageQuestions(UINTN PageIndex);
