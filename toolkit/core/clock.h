// The toolkit's sense of time, taken from the processor's time-stamp counter.
#pragma once

#include "platform/tsc_frequency.h"

UINT64 TscToMilliseconds(UINT64 Ticks);

// Milliseconds since the counter started.
UINT64 NowMilliseconds();
