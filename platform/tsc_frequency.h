// The rate of the processor's time-stamp counter, and the time that it tells.
#pragma once

#include "platform/uefi/types.h"

// Counter ticks per second, measured on first use. The measurement stalls for a few milliseconds.
UINT64 GetTscFrequency();

UINT64 TscToMilliseconds(UINT64 Ticks);

// Milliseconds since the counter started.
UINT64 NowMilliseconds();
