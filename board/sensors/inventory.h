// The processor and the memory that the machine really has.
#pragma once

#include "platform/uefi/types.h"

namespace board {

const CHAR8* ProcessorName();

// 0 when the memory map cannot be read.
UINT32 InstalledMegabytes();

}  // namespace board
