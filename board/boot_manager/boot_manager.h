// The demo board's boot manager. It brings up the devices and hands the machine to the setup's post-and-boot flow.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Publishes the board's languages, and the entry that the DXE core calls once every driver has started.
EFI_STATUS StartBootManager();

// The first half alone. PlatformLang keeps a value that it has.
void PublishLanguages();

}  // namespace board
