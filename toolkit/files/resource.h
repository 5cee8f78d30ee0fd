// The toolkit's files. A name is that of an embedded file, or a "file://" address, which is looked for on every volume
// with the driver's own first; "file://fs2:\name" also names a volume outright.
#pragma once

#include "platform/memory.h"
#include "toolkit/files/device_file.h"

// Closed when it is destroyed.
struct OPEN_RESOURCE {
  explicit operator bool() const { return File != nullptr; }

  DeviceFilePtr File;
  UINT64 Size = 0;
};

// Mode is made of EFI_FILE_MODE_READ and EFI_FILE_MODE_WRITE.
OPEN_RESOURCE OpenResource(std::string_view Name, UINT64 Mode);
OPEN_RESOURCE OpenResourceForReading(std::string_view Name);

// The size of the buffer when it was filled, and otherwise 0.
UINTN ReadResource(OPEN_RESOURCE& Resource, MutableByteSpan Buffer);
EFI_STATUS SeekResource(OPEN_RESOURCE& Resource, UINT64 Offset, SeekOrigin Origin);

// Empty when the file is missing, unreadable or larger than MaxSize.
PoolBuffer ReadWholeResource(std::string_view Name, UINTN MaxSize);
