// The platform's side of PPPoE. While QiroPppoeData describes an active session on a card, the card's IP packets travel
// inside that session, unknown to the stack above. A session has no ARP, so the stack's requests are answered here.
#pragma once

#include "platform/uefi/network.h"

namespace board {

// Puts the tunnel between the card's driver and everything that uses it, for good.
void AttachPppoeTunnel(EFI_SIMPLE_NETWORK_PROTOCOL& Card);

}  // namespace board
