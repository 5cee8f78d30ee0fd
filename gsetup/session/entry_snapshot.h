// The setup variables as they were when setup first opened in this boot, against which changes are listed.
#pragma once

#include "platform/bytes.h"

// Adds every cached variable that the snapshot does not hold yet.
void UpdateEntrySnapshot();

// The variable's bytes at entry; empty when it had none.
ByteSpan GetEntryValue(UINTN VariableIndex);

// After a save that wrote some variables and not others: the cached bytes of one that was written are what it now
// stores, and are no longer a change.
void AdoptStoredValue(UINTN VariableIndex);
