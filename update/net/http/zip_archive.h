// Unpacks the first member of a zip archive. It must be deflated and have its sizes in its local header.
#pragma once

#include <string>

#include "platform/memory.h"

inline constexpr UINTN kLargestDownload = 64 << 20;

struct ZIP_MEMBER {
  std::u16string OutFileName;  // without any folder
  PoolBuffer Data;
};

// EFI_UNSUPPORTED for a member that is stored, encrypted or without its sizes; EFI_VOLUME_CORRUPTED or EFI_CRC_ERROR
// for a damaged or cut archive.
EFI_STATUS UnzipRom(ByteSpan Archive, ZIP_MEMBER& Member);
