// What boot options say about their drives: size, model and connector.
#pragma once

#include <optional>
#include <string>

#include "engine/boot/drive_connectors.h"
#include "platform/uefi/device_path.h"

// The whole disk that a partition lies on, or the handle itself when it is no partition. Null without Block I/O.
EFI_HANDLE GetDiskDevicePath(EFI_HANDLE Handle);

// " (476940MB) ", or empty without a medium.
std::u16string GetDiskSizeText(const EFI_DEVICE_PATH_PROTOCOL* Path);
// The same, but only for the kinds of device whose names carry a size.
std::u16string GetBootDeviceSizeText(const EFI_DEVICE_PATH_PROTOCOL* Path);

std::u16string GetDriveDescription(EFI_HANDLE Disk);

// The description of a short-form hard-drive option with its drive added. Nothing when it should stay as it is.
std::optional<std::u16string> BuildDriveBootOptionName(const EFI_DEVICE_PATH_PROTOCOL* ShortPath,
                                                       const std::u16string& Description);
