// The demo board's read-outs. The processor's name and the size of the memory are the machine's own; clocks, voltages
// and temperatures are simulated from the overclocking settings that the board started with.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// After the settings variables exist.
EFI_STATUS StartSensors();

}  // namespace board
