// The board's overclocking profiles: what a ".CMO" file holds, and the checks before one is loaded.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Runs setup's profile page. A loaded profile counts as edits, which the next save stores.
EFI_STATUS OpenProfilePage();

}  // namespace board
