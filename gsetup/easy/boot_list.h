// A reorder list of the boot options, whose rows the user drags into the edited boot order.
#pragma once

#include "gsetup/items/item_screen.h"

enum class BOOT_DEVICE_CLASS : UINT8 { Floppy = 1, Other = 2, CdRom = 3, Usb = 5 };

BOOT_DEVICE_CLASS ClassifyBootDevice(UINT16 OptionNumber);

// A picture of 32 x 32.
UINT16 GetBootDeviceIcon(UINT16 OptionNumber);

// Replaces the list's rows by a button for each shown option, styled by RowKey and with its device's icon. The list
// needs no source or handler of its own.
void FillBootList(ItemScreen& Screen, NodeId ListId, NodeId RowKey);
