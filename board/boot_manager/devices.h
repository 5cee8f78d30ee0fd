// Bringing up the machine's devices with OVMF's drivers.
#pragma once

namespace board {

// Starts the drivers of option ROMs and driver options, connects every driver to every device, and makes the screens
// and keyboards the system's console.
void ConnectDevices();
// Only the connections and the console, with no driver from outside the firmware.
void ConnectConsoles();

}  // namespace board
