// The toolkit's sense of time, taken from the processor's time-stamp counter.
#pragma once

#include "platform/uefi/types.h"

// Counter ticks per second, measured on first use.
UINT64 GetTscFrequency();

UINT64 TscToMilliseconds(UINT64 Ticks);

// Milliseconds since the counter started.
UINT64 NowMilliseconds();
