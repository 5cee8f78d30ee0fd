// A box with a progress bar, for a caller that keeps control while it works.
#pragma once

#include <string_view>

#include "platform/uefi/types.h"

// Opens the box or updates it, and draws it. Above 100, Percent hides the bar. Returns a handle that stands for it.
void* ShowProgressBox(std::u16string_view Title, std::u16string_view Message, UINT8 Percent);

// Goes back to the tree that the box was opened over.
void CloseProgressBox();
