// The image protocol. A package is the raw section of the firmware file that has its GUID, as tools/art.py writes it.
#pragma once

#include "platform/uefi/types.h"

namespace board {

EFI_STATUS StartImages();

}  // namespace board
