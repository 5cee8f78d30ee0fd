// The list of languages that drops from a top bar's language button.
#pragma once

#include "gsetup/items/item_node.h"

// The button's handler.
void OpenLanguagePopup(ITEM_NODE& Button);

ITEM_CONTENT FillLanguageList(const ITEM_NODE& List);
void OnLanguageList(ITEM_NODE& List, const ItemValue& Row);
