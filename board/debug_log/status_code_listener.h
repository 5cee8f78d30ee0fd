// Copies status codes to the debug log: debug texts as they are, and the boot manager's progress and error codes.
#pragma once

#include "platform/uefi/types.h"

namespace board {

EFI_STATUS StartStatusCodeListener();

}  // namespace board
