// The board's fan controller chip, and the request to calibrate its fans.
#pragma once

#include "platform/uefi/types.h"

// Installed without an interface. The board answers by storing "FanCalibrateData" and "FanCalibrateFlag".
inline constexpr EFI_GUID kFanCalibrationRequestGuid = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;

struct FAN_CONTROL_PROTOCOL {
  static constexpr EFI_GUID kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  void* Reserved[4];
  void (*ReadRegister)(UINT8 Bank, UINT8 Register, UINT8* Value);
  void (*WriteRegister)(UINT8 Bank, UINT8 Register, UINT8 Value);
};

struct FAN_REGISTER {
  UINT8 Bank;
  UINT8 Index;
};

enum class ChipFan : UINT8 { Cpu = 1, Chassis = 2 };

// A fan runs at its start duty up to the start temperature, then rises along one or two slopes to full speed.
struct FAN_REGISTER_SET {
  static constexpr FAN_REGISTER_SET Of(ChipFan Fan) {
    const int Index = static_cast<int>(Fan) - 1;
    const auto First = [=](int Base) { return FAN_REGISTER{0, static_cast<UINT8>(Base + 8 * Index)}; };
    const auto Second = [=](int Base) { return FAN_REGISTER{2, static_cast<UINT8>(Base + 16 * Index)}; };
    return {.OffTemperature = First(0x60),
            .StartTemperature = First(0x61),
            .FullTemperature = First(0x62),
            .StartDuty = First(0x63),
            .Slope = First(0x64),
            .Hysteresis = First(0x65),
            .Mode = {0, static_cast<UINT8>(0x15 + Index)},
            .SecondTemperature = Second(0x10),
            .SecondSlope = Second(0x11),
            .SecondOptions = Second(0x13),
            .FurtherSlopes = {Second(0x15), Second(0x19)}};
  }

  FAN_REGISTER OffTemperature;  // below it the fan stands still
  FAN_REGISTER StartTemperature;
  FAN_REGISTER FullTemperature;
  FAN_REGISTER StartDuty;
  FAN_REGISTER Slope;
  FAN_REGISTER Hysteresis;
  FAN_REGISTER Mode;
  FAN_REGISTER SecondTemperature;
  FAN_REGISTER SecondSlope;  // added to the first, in seven-bit two's complement
  FAN_REGISTER SecondOptions;
  FAN_REGISTER FurtherSlopes[2];
};

inline constexpr FAN_REGISTER kFanLatchRegister = {0, 0x0A};

// The top bit of Mode, SecondSlope and the latch.
inline constexpr UINT8 kFanEnableBit = 0x80;
// Temperatures are signed, so no fan is ever colder than this.
inline constexpr UINT8 kFanNeverOff = 0x80;
inline constexpr UINT8 kFanFullDuty = 0xFF;
// A slope is in eighths of a duty unit per degree.
inline constexpr int kFanSlopeUnit = 8;
inline constexpr UINT8 kFanSlopeMask = 0x7F;
