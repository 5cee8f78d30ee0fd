// The boot order as dragged on the easy page or in the front page's popup, until it is stored or dropped. Each of these
// forgets it, so that it is never replayed over later edits.
#pragma once

#include <vector>

#include "platform/uefi/types.h"

// Into the cached boot order.
void StoreEditedBootOrder();

// The whole of "BootOrder" as it is to be written; empty when nothing was dragged.
std::vector<UINT16> TakeEditedBootOrder();

void DiscardEditedBootOrder();
