// The version of the running firmware. It is stamped into the driver, so that the build can make an image of another
// version without compiling anything again.
#pragma once

#include "platform/uefi/types.h"

// Four digits.
const CHAR8* GetFirmwareVersion();
