// A board whose chassis fan stands still, and whose processor goes from 84 to 85 degrees and back every few seconds.
#include "platform/libc/image_entry.h"
#include "platform/protocols/hardware_monitor.h"
#include "platform/uefi/services.h"

EFI_STATUS ImageMain() {
  auto* Monitor = LocateProtocol<HARDWARE_MONITOR_PROTOCOL>();
  if (!Monitor)
    return EFI_NOT_FOUND;
  Monitor->ReadFanSpeed = [](SENSOR Sensor) -> UINTN { return Sensor == SENSOR::CpuFan ? 1380 : 0; };
  Monitor->ReadTemperature = [](SENSOR Sensor) -> UINTN {
    EFI_TIME Now = {};
    gRT->GetTime(&Now, nullptr);
    return Sensor == SENSOR::CpuTemperature ? 849 + Now.Second / 3 % 2 : 300;
  };
  return EFI_SUCCESS;
}
