// Whether a platform has locked a variable against writes for the rest of the boot.
#pragma once

#include "platform/uefi/types.h"

// True when the variable services refuse to write the variable, as a platform's variable policy does once a boot option
// may have run. A variable reached through another driver is never taken as locked.
bool IsVariableLocked(UINT32 Index);
