// Unpacks the first member of a zip archive. It must be deflated and have its sizes in its local header.
#pragma once

#include <string>

#include "platform/memory.h"

inline constexpr UINTN kLargestDownload = 64 << 20;

struct ZIP_MEMBER {
  std::u16string OutFileName;  // without any folder
  PoolBuffer Data;
};

EFI_STATUS UnzipRom(ByteSpan Archive, ZIP_MEMBER& Member);
