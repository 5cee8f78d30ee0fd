// The pointer-device protocol, over the USB tablet. Without a tablet the pointer rests in the middle of the screen.
#pragma once

#include "platform/uefi/types.h"

namespace board {

EFI_STATUS StartPointer();

}  // namespace board
