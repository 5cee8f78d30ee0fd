// Firmware files and images. The host cannot run a PE file, so an image is known by its bytes and runs a function.
#pragma once

#include <functional>

#include "platform/bytes.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/images.h"
#include "tests/host/rig/paths.h"

namespace rig {

// The firmware file that gImageHandle was loaded from.
inline constexpr EFI_GUID kOwnFirmwareFile = "0B1F6D52-7A34-4C89-9E20-5D8A3C47E1B6"_guid;

EFI_HANDLE FirmwareVolumeHandle();

// Appends a section to a file of the one firmware volume, and makes the file if need be.
void AddFirmwareSection(const EFI_GUID& File, UINT8 SectionType, ByteSpan Content);
void AddFreeformSection(const EFI_GUID& File, const EFI_GUID& Subtype, ByteSpan Content);

using ImageEntry = std::function<EFI_STATUS(EFI_HANDLE Image)>;

// New bytes that LoadImage accepts, from memory, a volume or a firmware file. LoadImage answers with LoadStatus; as in
// UEFI, EFI_SECURITY_VIOLATION leaves an image that is loaded but cannot be started.
Bytes MakeImage(ImageEntry Entry, EFI_STATUS LoadStatus = EFI_SUCCESS);

// Those that LoadImage made and that have been neither unloaded nor ended with an error.
UINTN LoadedImageCount();

}  // namespace rig
