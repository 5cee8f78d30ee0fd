// The demo board's boot manager. It brings up the devices and hands the machine to the setup's post-and-boot flow.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// The DXE core calls its entry once every driver that it could start has started, and never expects it to return.
struct EFI_BDS_ARCH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "665E3FF6-46CC-11D4-9A38-0090273FC14D"_guid;

  void (*Entry)(EFI_BDS_ARCH_PROTOCOL*);
};

// Publishes the board's languages, and the entry that the DXE core calls once every driver has started.
EFI_STATUS StartBootManager();

// The first half alone. PlatformLang keeps a value that it has.
void PublishLanguages();

}  // namespace board
