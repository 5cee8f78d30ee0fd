// The rate of the processor's time-stamp counter.
#pragma once

#include "platform/uefi/types.h"

// Counter ticks per second, measured on first use. The measurement stalls for a few milliseconds.
UINT64 GetTscFrequency();
