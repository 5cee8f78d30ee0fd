// A short text form of a device path, for the driver-health details.
#pragma once

#include <string>

#include "platform/uefi/device_path.h"

// Ends at the first malformed node, and is cut at 511 characters.
std::u16string DevicePathNodeToText(const EFI_DEVICE_PATH_PROTOCOL* Path);
