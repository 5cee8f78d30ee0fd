// The demo board's flash driver. It rewrites the board volume in QEMU's flash chip, its header last, and leaves the
// variables and the platform's code alone. Its check finds a damaged or a foreign image; it authenticates nothing.
#pragma once

#include "platform/uefi/types.h"

namespace board {

EFI_STATUS StartFlashDriver();

}  // namespace board
