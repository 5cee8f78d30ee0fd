// The kinds of device file. Each opener gives null on failure, and for a null handle.
#pragma once

#include <string>

#include "platform/uefi/files.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/services.h"
#include "toolkit/files/device_file.h"

// A size of 0 reaches to the end.
struct BYTE_RANGE {
  UINT64 Start = 0;
  UINT64 Size = 0;
};

// Never creates the file. An empty path is the root; one of more than 511 characters is refused.
DeviceFilePtr OpenFileSystemFile(EFI_HANDLE Volume, std::string_view Path, UINT64 Mode);
// An empty name is the whole volume.
DeviceFilePtr OpenFirmwareVolumeFile(EFI_HANDLE Volume, std::string_view Name, UINT8 SectionType);
DeviceFilePtr OpenMemoryRange(BYTE_RANGE Range);
DeviceFilePtr OpenBlockRange(EFI_HANDLE Device, BYTE_RANGE Range);
DeviceFilePtr OpenLoadFile(EFI_HANDLE Device);

// Empty when the volume cannot be opened.
std::u16string ReadVolumeLabel(EFI_HANDLE Volume);
