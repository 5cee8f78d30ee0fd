#include "tests/host/rig/zip.h"

#include <zlib.h>

#include <algorithm>

#include "platform/byte_writer.h"

namespace rig {

Bytes ZipOf(const std::string& Name, ByteSpan Content) {
  ByteWriter Blocks;
  for (ByteSpan Rest = Content; !Rest.empty();) {
    const UINT16 Size = std::min<UINTN>(Rest.size(), UINT16_MAX);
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

}  // namespace rig
