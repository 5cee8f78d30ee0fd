// The fan tuning page. A preset takes effect at once, a dragged curve with Apply; storage changes only with a save.
#pragma once

#include "gsetup/items/item_node.h"

void OpenFanPage();

// The page's handlers. A fan button's Argument is its index in the list, a preset button's its FanPreset.
void OnFanButton(ITEM_NODE& Button);
void OnFanButtonFocus(ITEM_NODE& Button, const ItemValue& Gained);
void OnFanPreset(ITEM_NODE& Button);
void OnFanProfileCheckBox(ITEM_NODE& CheckBox, const ItemValue& Dc);
void OnFanImageButton();
void OnFanCurveChanged();
void OnFanApplyButton();
void OnFanUndo();
void OnOptimizeAll();
void OnFanPageExit();

// Whether the selected fan is driven by DC.
ITEM_CONTENT GetFanDriveContent(const ITEM_NODE& CheckBox);
