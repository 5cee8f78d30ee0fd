// The note that rises from the "Search on FAQ" button of either mode.
#pragma once

#include "gsetup/items/item_node.h"

// The button's handler and its Hover handler.
void OnFaqButton();
void OnFaqHover(ITEM_NODE& Button, const ItemValue& Inside);
