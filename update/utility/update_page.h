// The update utility's page and its update-method popup.
#pragma once

#include "gsetup/items/item_node.h"
#include "update/flash/new_image.h"

void ShowNewFirmwareInfo(const FIRMWARE_INFO&);

// Puts the name that the new image goes by on the path line, whatever its file is called.
void ShowCanonicalFileName();

// The bar takes the place of the help until EndFlashProgress. Each call draws.
void ShowFlashProgress(UINT32 Done, UINT32 Total);
void EndFlashProgress();

// What the layouts name.
enum class UpdateMethod : UINT8 { None, Storage, Internet };
enum class FirmwareLine : UINT8 { Model, Version, Date };

ITEM_CONTENT FillRunningFirmwareLine(const ITEM_NODE&);
ITEM_CONTENT FillNewFirmwareLine(const ITEM_NODE&);
ITEM_CONTENT FillPathLine(const ITEM_NODE&);
ITEM_CONTENT FillInternetButton(const ITEM_NODE&);
ITEM_CONTENT FillUpdateDriveList(const ITEM_NODE&);
ITEM_CONTENT FillFileList(const ITEM_NODE&);
ITEM_CONTENT FillFlashProgress(const ITEM_NODE&);
void OnVolumeSelected(ITEM_NODE&, const ItemValue& Row);
void OnFileSelected(ITEM_NODE&, const ItemValue& Row);
void LeaveFlashUtility();
void OnUpdateMethod(ITEM_NODE& Button);
void OnUpdateMethodNext();
