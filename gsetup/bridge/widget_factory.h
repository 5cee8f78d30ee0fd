// Makes the toolkit's widget for each kind of item.
#pragma once

#include "gsetup/items/item_node.h"

// The new widget belongs to the parent element. Null for a kind without one.
CWidget* CreateWidgetForNode(ITEM_WIDGET_KIND Kind, CElement* Parent);
