// Keeps the current page's live questions and read-outs up to date.
#pragma once

#include "gsetup/items/item_node.h"

// Starts the countdowns of a question's row, if it refreshes at all.
void ScheduleRowRefresh(ITEM_NODE& Row);

// Once a second while the frame is on top.
void RefreshCountdown();
