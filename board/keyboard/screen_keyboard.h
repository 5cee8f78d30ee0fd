// An on-screen keyboard, the board's hosted-graphics client. Setup shows it when the user clicks into an edit box.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Its strokes go out through the key-code protocol, so the two belong in one driver.
EFI_STATUS StartScreenKeyboard();

}  // namespace board
