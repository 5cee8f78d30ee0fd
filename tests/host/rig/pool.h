// Pool memory is heap memory, so the sanitizers see its overruns, double frees and leaks.
#pragma once

#include "platform/uefi/types.h"

namespace rig {

UINTN PoolBytesInUse();
UINTN PeakPoolBytes();

// Larger requests fail. It starts at 256 MiB.
void LimitPoolAllocations(UINTN LargestSize);

}  // namespace rig
