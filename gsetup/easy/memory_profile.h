// The easy page's choice among the memory's overclocking profiles. The board keeps the selection.
#pragma once

#include "gsetup/items/item_node.h"

ITEM_CONTENT GetMemoryProfileChoices(const ITEM_NODE& DropDown);
ITEM_CONTENT GetMemoryProfileText(const ITEM_NODE& Text);
void OnMemoryProfileChange(ITEM_NODE& DropDown, const ItemValue& Choice);
