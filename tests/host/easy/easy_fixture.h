// The whole setup on a board whose sensors read what the test says.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "platform/protocols/hardware_monitor.h"
#include "tests/host/rig/whole_setup.h"

// In the monitor protocol's units.
inline std::map<SENSOR, UINTN> gReadings;

class WithSensors : public testing::Test, public rig::WholeSetup {
 protected:
  WithSensors() {
    const auto Read = [](SENSOR Sensor) { return gReadings[Sensor]; };
    *LocateProtocol<HARDWARE_MONITOR_PROTOCOL>() = {Read, Read, Read};
  }

  void Press(UINT16 ScanCode) {
    rig::PressKey(ScanCode);
    Settle();
  }
};
