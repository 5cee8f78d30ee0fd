// The page on which the user keeps overclocking profiles on a USB drive. Board drivers open it with RunOcProfilePage
// (engine/graphical_setup.h); these are the sources and handlers of its layout.
#pragma once

#include "gsetup/items/layout.h"

ITEM_CONTENT FillProfilePath(const ITEM_NODE&);
ITEM_CONTENT FillProfileDriveList(const ITEM_NODE&);
ITEM_CONTENT FillProfileFileList(const ITEM_NODE&);

void OnProfileDriveList(ITEM_NODE&, const ItemValue& Row);
void OnProfileFileList(ITEM_NODE&, const ItemValue& Row);
void OnProfileKey();
void ConfirmProfileExit();
