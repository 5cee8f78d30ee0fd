// Keeps the password variables from whatever the machine is handed to: a loader, the shell, a boot option. Setup
// writes them until the first ready-to-boot signal of a boot, and nothing writes them after it. A lock that does not
// take hold is written to the debug log.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Registers the lock with the platform's variable policy, which takes no rules after the end of DXE.
EFI_STATUS LockPasswordsBeforeHandingOver();

}  // namespace board
