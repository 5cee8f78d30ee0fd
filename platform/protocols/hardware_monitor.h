// The board's temperature, voltage and fan-speed sensors.
#pragma once

#include "platform/uefi/types.h"

enum class SENSOR : UINT16 {
  None = 0,
  CpuTemperature = 2349,
  BoardTemperature = 2351,
  CpuFan = 2353,
  ChassisFan = 2355,
  CpuCoreVoltage = 2357,
  Rail3V3 = 2359,
  Rail5V = 2361,
  Rail12V = 2363,
};

struct HARDWARE_MONITOR_PROTOCOL {
  static constexpr EFI_GUID kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;

  UINTN (*ReadTemperature)(SENSOR);  // tenths of a degree Celsius
  UINTN (*ReadVoltage)(SENSOR);      // millivolts
  UINTN (*ReadFanSpeed)(SENSOR);     // revolutions a minute
};
