// The driver that stands behind a package list. Each result is null or empty when there is no such thing.
#pragma once

#include <string>

#include "platform/uefi/hii.h"

EFI_HANDLE GetDriverHandle(EFI_HII_HANDLE HiiHandle);
const EFI_HII_CONFIG_ACCESS_PROTOCOL* GetConfigAccess(EFI_HII_HANDLE HiiHandle);
const EFI_DEVICE_PATH_PROTOCOL* GetHandleDevicePath(EFI_HII_HANDLE HiiHandle);

// The device path in the text form in which forms name a device.
std::u16string GetDriverPathText(EFI_HII_HANDLE HiiHandle);
