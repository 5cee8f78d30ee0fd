// A simulated fan controller with its two fans, whose speeds follow what is programmed into it.
#pragma once

#include "platform/protocols/fan_control.h"

namespace board {

// Installs the fan-control protocol, programs the stored settings and answers calibration requests.
EFI_STATUS StartFanChip();

// Revolutions a minute of chip fan 1 or 2, at a processor temperature in tenths of a degree.
UINTN SimulatedFanSpeed(UINT8 Fan, UINTN CpuTenths);

}  // namespace board
