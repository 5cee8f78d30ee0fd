// The driver of QEMU's USB tablet, for which OVMF has none.
#pragma once

#include "board/pointer/pointer_queue.h"

namespace board {

// From now on every tablet that gets connected adds its reports to the queue, at up to TPL_NOTIFY.
EFI_STATUS InstallUsbTabletDriver(PointerQueue& Queue);

}  // namespace board
