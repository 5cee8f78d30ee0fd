// The user defaults: a snapshot of the cached variables, kept in a variable of its own. It holds no passwords.
#pragma once

#include "platform/uefi/types.h"

EFI_STATUS SaveVariableSnapshot();
// Puts the snapshot's values into the cache and asks for a reset. Does nothing without a snapshot.
void RestoreVariableSnapshot();
