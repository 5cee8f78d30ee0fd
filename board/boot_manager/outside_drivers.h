// The drivers that come from outside the firmware volumes: those of cards' option ROMs, and those that the
// Driver#### options name.
#pragma once

namespace board {

// Starts the option ROMs' drivers that the core held back until End-of-DXE.
void StartDeferredDrivers();

// Starts the active drivers of DriverOrder, in that order. True when one started.
bool StartDriverOptions();

}  // namespace board
