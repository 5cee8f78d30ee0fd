// What the board adds to OVMF's network stack while "NetworkStackVar" enables it: each card gets the IP4 configuration
// protocol, which OVMF has dropped for its successor, and can carry IP inside a PPPoE session.
#pragma once

#include "platform/uefi/types.h"

namespace board {

EFI_STATUS StartNetwork();

}  // namespace board
