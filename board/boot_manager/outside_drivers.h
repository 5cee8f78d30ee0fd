// The drivers that come from outside the firmware volumes: those of cards' option ROMs, and those that the
// Driver#### options name.
#pragma once

namespace board {

// Starts the option ROMs' drivers that the core held back until End-of-DXE.
void StartDeferredDrivers();

// Starts the active drivers of DriverOrder, in that order. When a started one's option asks for a reconnection, every
// controller is disconnected afterwards. True when one started: the controllers are then to be connected again.
bool StartDriverOptions();

}  // namespace board
