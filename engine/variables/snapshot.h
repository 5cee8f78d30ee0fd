// The user defaults: a snapshot of the board's cached variables, kept in a variable of its own. It holds no passwords,
// nor the stores of other drivers' form sets.
#pragma once

#include "platform/uefi/types.h"

EFI_STATUS SaveVariableSnapshot();
bool HasVariableSnapshot();
// Puts the snapshot's values into the cache and asks for a reset. Does nothing without a snapshot.
void RestoreVariableSnapshot();
