// The console-control protocol. The setup draws its power-on screen as soon as this appears, so the boot manager starts
// it only when the screen and the keyboard are connected.
#pragma once

#include "platform/uefi/types.h"

namespace board {

EFI_STATUS StartConsoleControl();

}  // namespace board
