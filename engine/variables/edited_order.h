// The boot, driver and legacy device orders as the user edits them: lists of numbers in which a placeholder stands for
// every disabled entry.
#pragma once

#include <span>
#include <vector>

#include "platform/memory.h"

// The highest numbers that no option uses.
extern UINT16 gBootOptionPlaceholder;
extern UINT16 gDriverOptionPlaceholder;

using OptionOrder = std::vector<UINT16>;

OptionOrder ParseOrder(ByteSpan Bytes);

// Puts Choice into a slot and keeps the order consistent: enabled entries first, each once, then the placeholders.
void EditOrder(std::span<UINT16> Order, UINTN Slot, UINT16 Choice, UINT16 Placeholder);
