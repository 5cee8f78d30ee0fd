// The rows whose text is known only on the running machine.
#pragma once

#include "board/setup_forms/board_settings.h"
#include "platform/uefi/hii.h"

namespace board {

// Fills in the board's name, the firmware's version and date, the processor and the memory size.
void DescribeSystem();

// Renews the reading that a sensor's row shows. False for any other question.
bool RefreshSensorRow(EFI_QUESTION_ID Question, SENSOR_DISPLAY Display);

}  // namespace board
