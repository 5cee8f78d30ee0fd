// LZMA data as firmware volumes hold it: a 13-byte header with the unpacked size, then the stream.
#pragma once

#include <optional>

#include "platform/memory.h"

// Nothing for data that is too short, or that claims 4 GiB or more.
std::optional<UINT32> LzmaUnpackedSize(ByteSpan Packed);

// Empty on failure. The caller has bounded the unpacked size.
PoolBuffer UnpackLzma(ByteSpan Packed);
