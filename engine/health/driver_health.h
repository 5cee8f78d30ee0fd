// Support for the driver health protocol.
#pragma once

#include "platform/memory.h"
#include "platform/uefi/device_path.h"

// Succeeds when the device's driver reports it healthy, after a repair if it needs one.
EFI_STATUS CheckDeviceDriverHealth(const EFI_DEVICE_PATH_PROTOCOL* Path);

// Lists the controllers of the n-th driver that has the protocol.
EFI_STATUS RebuildDriverHealthList(UINT16 Driver);
// Acts on one controller of that list. When its driver wants a form opened, PageToOpen receives that page.
void RepairDriverHealthItem(UINT16 Item, UINT16 CurrentPage, UINT32* PageToOpen);

// The lines of the health pages: a driver, or a controller of the list, with its status. Null when there is none.
PoolString GetDriverHealthText(UINT16 Driver);
PoolString GetControllerHealthText(UINT16 Item);
