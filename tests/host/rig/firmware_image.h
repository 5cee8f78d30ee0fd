// Writes firmware volumes for tests, and supplies the platform's section decoders.
#pragma once

#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/section_extraction.h"
#include "tests/host/rig/paths.h"

namespace rig {

// The LZMA extraction protocol, and a decompression protocol whose "compression" is a plain copy.
void InstallSectionDecoders();

namespace image {

Bytes Lzma(const Bytes& Data);
Bytes Section(UINT8 Type, const Bytes& Content, bool Extended = false);
Bytes Compressed(UINT8 CompressionType, const Bytes& Packed);
Bytes GuidDefined(const EFI_GUID&, const Bytes& Packed);
Bytes File(const EFI_GUID& Name, UINT8 Type, const Bytes& Sections, bool Large = false);
Bytes FirmwareVolume(const Bytes& Files);
Bytes operator+(Bytes First, const Bytes& Second);

}  // namespace image
}  // namespace rig
