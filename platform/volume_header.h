// The header of a firmware volume, checked as the board's loader checks it before it hands the volume to the DXE core.
// An update is refused by the same check, so that nothing is flashed that the loader would not start.
#pragma once

#include "platform/bytes.h"

inline constexpr UINT32 kVolumeSignature = 0x4856465F;  // "_FVH"
inline constexpr UINTN kVolumeLengthOffset = 32;
inline constexpr UINTN kVolumeSignatureOffset = 40;
inline constexpr UINTN kVolumeSignatureSize = 4;
inline constexpr UINTN kVolumeHeaderLengthOffset = 48;
// A header with one run of blocks, as the build writes it.
inline constexpr UINT16 kVolumeHeaderLength = 0x48;

// Whether the region is one whole volume: its header has the signature, that header length and the region's own
// length, and its 16-bit words sum to zero.
bool IsWholeVolume(ByteSpan Region);
