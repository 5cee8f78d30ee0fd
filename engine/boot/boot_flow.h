// From the end of the power-on screen to a running loader: the time-out, setup on request, and the boot order.
#pragma once

#include "platform/uefi/types.h"

// The outermost call alternates between booting and setup until a loader takes over. A nested call only runs setup.
EFI_STATUS RunPostAndBootFlow();
