// The demo board's flash driver. It rewrites the board volume in QEMU's flash chip, header last, and leaves the
// variables and the platform's code alone. Its check finds a damaged image or another board's; it authenticates nothing.
#pragma once

#include "platform/uefi/types.h"

namespace board {

EFI_STATUS StartFlashDriver();

}  // namespace board
