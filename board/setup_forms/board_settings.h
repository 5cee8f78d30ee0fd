// The demo board's own settings. The form compiler reads these layouts too.
#pragma once

#include "platform/protocols/board_variables.h"
#include "platform/protocols/setup_variable.h"

namespace board {

enum class OVERCLOCK_TUNER : UINT8 { Auto = 0, Manual = 1 };

enum class VOLTAGE_MODE : UINT8 { Auto = 0, Manual = 1, Offset = 2 };

enum class SENSOR_DISPLAY : UINT8 { Ignore = 0, Monitor = 1, Reading = 2 };

#pragma pack(push, 1)

// Lies at the start of SETUP_VARIABLE::BoardArea2.
struct BOARD_SETTINGS {
  UINT8 SvmMode;
  UINT8 SmtMode;
  UINT8 NoExecute;
  UINT8 CoreCount;
  UINT8 GlobalCStates;
  UINT8 Iommu;
  UINT8 Above4gDecoding;
  UINT8 SataController;
  UINT8 SataHotPlug;
  UINT8 SmartSelfTest;
  UINT8 HdAudio;
  UINT8 Lan;
  UINT8 SerialPort;
  UINT16 SerialAddress;
  UINT8 Lighting;
  UINT32 LightingColour;
  UINT8 LegacyUsb;
  UINT8 XhciHandOff;
  UINT8 UsbStorage;
  UINT8 UsbTimeoutSeconds;
  UINT8 RestoreOnPowerLoss;
  UINT8 WakeOnPcie;
  UINT8 WakeOnAlarm;
  UINT8 AlarmDay;
  UINT8 AlarmHour;
  UINT8 AlarmMinute;
  UINT8 NumLock;
  SENSOR_DISPLAY Sensors[8];
  CHAR16 SystemName[20];
  CHAR16 AssetTag[16];
};

// Clock counts; 0 leaves the choice to memory training.
struct DRAM_TIMINGS {
  UINT8 CasLatency;
  UINT8 RasToCasRead;
  UINT8 RasToCasWrite;
  UINT8 RasPrecharge;
  UINT8 RasActive;
  UINT8 CommandRate;
  UINT8 ClockDriveStrength;
  UINT8 ProcessorTermination;
};

struct OVERCLOCK_SETTINGS {
  OVERCLOCK_VARIABLE Shared;
  OVERCLOCK_TUNER Tuner;
  UINT16 BaseClockMhz;
  UINT8 CoreRatio;
  UINT16 MemoryMhz;
  UINT8 AllowOvervoltage;
  VOLTAGE_MODE CoreVoltageMode;
  UINT16 CoreMillivolts;
  UINT16 CoreOffsetMillivolts;
  UINT8 LoadLine;
  UINT16 SocMillivolts;
  UINT16 DramMillivolts;
  UINT16 SustainedWatts;
  UINT16 BoostWatts;
  DRAM_TIMINGS Timings;
};

#pragma pack(pop)

}  // namespace board
