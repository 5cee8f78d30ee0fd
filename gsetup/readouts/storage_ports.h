// Which drive is on each of the six SATA connectors and in the M.2 slot.
#pragma once

#include <string>

#include "platform/uefi/device_path.h"

inline constexpr UINT8 kStoragePortCount = 7;

// Looks at the drives.
void FormatStoragePorts();

// The port's label and its drive, as of then.
std::u16string GetStoragePortRecord(UINT8 Port);

// Whether the path leads through a storage controller that is not the chipset's own.
bool IsAddOnStorageController(const EFI_DEVICE_PATH_PROTOCOL* Path);
