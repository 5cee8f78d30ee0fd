// The boot order as dragged on the easy page or in the front page's popup. Storing, taking or discarding it
// forgets it, so that it is never replayed over later edits.
#pragma once

#include <span>
#include <vector>

#include "platform/uefi/types.h"

// Into the cached boot order.
void StoreEditedBootOrder();

// The whole of "BootOrder" as it is to be written; empty when nothing was dragged.
std::vector<UINT16> TakeEditedBootOrder();

void DiscardEditedBootOrder();

// The options that a boot list shows, in the order as dragged or else as cached. Hidden and disabled ones, and numbers
// without an option, are left out.
std::vector<UINT16> GetShownBootOptions();

// Takes the same numbers in a new order. The entries that are not shown keep their slots.
void ReorderShownBootOptions(std::span<const UINT16> Numbers);
