// Turns one statement of a form into a row of a page: its prompt, its read-outs and its value.
#pragma once

#include "gsetup/items/item_node.h"

// Number is that of a repeated control's copy, from 1. Null for checks, rules and the like, which have no row. The
// control must outlive the row.
ITEM_NODE* AddSettingRow(ITEM_NODE& List, SETUP_CONTROL_RECORD& Control, UINT16 Number = 0);
bool HasSettingRow(const SETUP_CONTROL_RECORD& Control);
