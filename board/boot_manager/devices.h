// Bringing up the machine's devices with OVMF's drivers.
#pragma once

namespace board {

// Connects every driver to every device, and makes the screens and keyboards the system's console.
void ConnectDevices();

}  // namespace board
