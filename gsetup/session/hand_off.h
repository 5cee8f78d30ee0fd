// What the platform's early phases hand over about a firmware update.
#pragma once

#include "platform/bytes.h"

enum class BOOT_MODE : UINT32 { FullConfiguration = 0, FlashUpdate = 18, Recovery = 32 };

BOOT_MODE GetBootMode();

// The update capsule with its header, out of any outer capsule. Empty when there is none.
ByteSpan FindFirmwareUpdateCapsule();
