/*
 * Accepts a region only if its header's fields match, and then only if the header's words sum to
 * zero.
 */
#include "platform/volume_header.h"

#include "platform/byte_reader.h"

bool IsWholeVolume(ByteSpan Region) {
  ByteReader Reader(Region);
  Reader.Seek(kVolumeLengthOffset);
  // The signature follows the length directly, 32 + 8 = 40, so it needs no seek.
  const UINT64 Length = Reader.U64();
  const UINT32 Signature = Reader.U32();
  Reader.Seek(kVolumeHeaderLengthOffset);
  const UINT16 HeaderLength = Reader.U16();
  if (!Reader.Ok() || Length != Region.size() || Signature != kVolumeSignature || HeaderLength != kVolumeHeaderLength)
    return false;
  // The sum wraps at 16 bits: 0xFFFF and 0x0001 give 0.
  UINT16 Sum = 0;
  for (ByteReader Header(Region.first(HeaderLength)); !Header.AtEnd();)
    Sum += Header.U16();
  return Sum == 0;
}
