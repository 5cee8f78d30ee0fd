// The advanced mode's page nodes: one for each form page that has been opened, with a row for each of its statements.
// BuildFormPageRows is declared in forms/setup_view.h.
#pragma once

#include "forms/setup_view.h"
#include "gsetup/items/item_node.h"

// False for the pages that the graphical setup never shows.
bool IsPageShowable(const SETUP_PAGE_RECORD& Page);

// Null when the page has not been built. A page node's argument is its page index, and its child the row list.
ITEM_NODE* FindPageNodeByIndex(UINTN PageIndex);

// Makes the rows anew on a page whose rows can change: one with repeated controls, and the My Favorite page.
void RebuildPageItems(ITEM_NODE& PageNode);

// A page node built anew because its form set was replaced takes the focus where the old one had it: on the same
// question, else on the row in the same place.
void RestoreKeptFocus(ITEM_NODE& PageNode);

// The row of that question on the page, or null.
ITEM_NODE* FindQuestionRow(ITEM_NODE& PageNode, const SETUP_CONTROL_RECORD& Control);
