// The key-code protocol, on the system's console-input handle and over its extended text input.
#pragma once

#include "platform/uefi/types.h"

namespace board {

EFI_STATUS StartKeyCode();

}  // namespace board
