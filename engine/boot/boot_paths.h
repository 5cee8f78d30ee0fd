// Finding the device that a short-form boot option means.
#pragma once

#include "engine/support/device_paths.h"

// Completes a path that begins with a hard-drive node. Null when no partition matches.
DevicePathPtr ExpandHardDriveDevicePath(const EFI_DEVICE_PATH_PROTOCOL* ShortPath);

// For a path that begins with a USB class or WWID node: the file system of a matching device whose default boot file
// loads, or null.
EFI_HANDLE LoadImageFromUsbClassPath(const EFI_DEVICE_PATH_PROTOCOL* Path);

// Loads an image as a boot choice. After a failure Image is null and nothing stays loaded.
EFI_STATUS LoadBootImage(const EFI_DEVICE_PATH_PROTOCOL* Path, EFI_HANDLE& Image);
