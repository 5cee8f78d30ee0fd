// The two overclocking profiles of the demo board's memory. Choosing one edits the overclocking settings.
#pragma once

#include "platform/uefi/types.h"

namespace board {

EFI_STATUS InstallMemoryProfiles(EFI_HANDLE& Handle);

}  // namespace board
