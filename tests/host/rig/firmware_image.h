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
// A volume with a sound header, as long as its files.
Bytes FirmwareVolume(const Bytes& Files);
// Gives a volume that length, erased where it grows, and sums its header to zero again.
void ResizeVolume(Bytes& Volume, UINT64 Length);
// Sums the header to zero again after a test has changed it.
void SealVolumeHeader(Bytes& Volume);
Bytes operator+(Bytes First, const Bytes& Second);

// The ways in which the header of a volume as long as its region can be wrong, each with the rest of the header
// summing to zero as before, unless the sum is what is wrong.
struct VOLUME_DAMAGE {
  const char* Case;
  void (*Damage)(Bytes& Volume);
};
extern const VOLUME_DAMAGE kVolumeDamages[7];

}  // namespace image
}  // namespace rig
