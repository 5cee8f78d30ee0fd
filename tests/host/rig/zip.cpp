/*
 * Builds compressed data in memory: a ZIP member written by hand from stored blocks, and gzip and
 * zlib streams that zlib makes through one shared helper.
 */
#include "tests/host/rig/zip.h"

#include <zlib.h>

#include <algorithm>

#include "platform/byte_writer.h"

namespace rig {

Bytes ZipOf(const std::string& Name, ByteSpan Content) {
  ByteWriter Blocks;
  for (ByteSpan Rest = Content; !Rest.empty();) {
    const UINT16 Size = std::min<UINTN>(Rest.size(), UINT16_MAX);
    // A last-block flag, the length and its complement. 70,000 bytes become blocks of 65,535 and
    // 4,465, and only the second has the flag set.
    Blocks.U8(Size == Rest.size()).U16(Size).U16(~Size).Bytes(Rest.first(Size));
    Rest = Rest.subspan(Size);
  }
  constexpr UINT32 kSignature = 0x04034B50;
  constexpr UINT16 kVersionNeeded = 20;
  ByteWriter Archive;
  Archive.U32(kSignature).U16(kVersionNeeded).U16(0).U16(Z_DEFLATED).U32(0);  // no flags, and no date
  Archive.U32(crc32(0, Content.data(), Content.size())).U32(Blocks.Size()).U32(Content.size());
  return Archive.U16(Name.size()).U16(0).Bytes(BytesOfElements(Name)).Bytes(Blocks.Span()).Take();
}

namespace {

Bytes Deflated(ByteSpan Content, int WindowBits) {
  z_stream Stream{};
  deflateInit2(&Stream, Z_BEST_COMPRESSION, Z_DEFLATED, WindowBits, 9, Z_DEFAULT_STRATEGY);
  // deflateBound leaves room for the worst case, so a single deflate call with Z_FINISH is enough.
  Bytes Packed(deflateBound(&Stream, Content.size()));
  Stream.next_in = const_cast<UINT8*>(Content.data());
  Stream.avail_in = static_cast<uInt>(Content.size());
  Stream.next_out = Packed.data();
  Stream.avail_out = static_cast<uInt>(Packed.size());
  deflate(&Stream, Z_FINISH);
  Packed.resize(Stream.total_out);
  deflateEnd(&Stream);
  return Packed;
}

}  // namespace

Bytes GzipOf(ByteSpan Content) {
  // Adding 16 makes zlib write a gzip wrapper instead of its own.
  return Deflated(Content, MAX_WBITS + 16);
}

Bytes ZlibOf(ByteSpan Content) {
  return Deflated(Content, MAX_WBITS);
}

}  // namespace rig
