// Archives for the download to unpack.
#pragma once

#include <string>

#include "platform/bytes.h"
#include "tests/host/rig/paths.h"

namespace rig {

// The start of an archive with one member. It is deflated without compression, so it is as large as its content.
Bytes ZipOf(const std::string& Name, ByteSpan Content);

// The content as gzip packs it, as a server sends it with Content-Encoding: gzip.
Bytes GzipOf(ByteSpan Content);
// The same in a zlib stream, as a server sends it with Content-Encoding: deflate.
Bytes ZlibOf(ByteSpan Content);

}  // namespace rig
