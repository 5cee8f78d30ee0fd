// The board's hardware information as texts for the screens.
#pragma once

#include <optional>
#include <string>

#include "platform/uefi/types.h"

// Voltages are in millivolts, temperatures in whole degrees Celsius and fan speeds in revolutions a minute.
enum class HARDWARE_INFO : UINT32 {
  CpuMhz = 0,
  BaseClock = 1,  // tenths of a MHz
  CpuRatio = 2,   // thousandths
  CoreVoltage = 3,
  CpuTemperature = 4,
  BoardTemperature = 5,
  MemoryMhz = 7,
  MemoryVoltage = 8,
  MemoryMegabytes = 10,
  Rail12V = 11,
  Rail5V = 12,
  Rail3V3 = 13,
  CpuFan = 14,
  ChassisFan = 15,
  FirstSpareFan = 16,
  ExtraFan = 19,
};

enum class MAIN_PAGE_INFO : UINT32 {
  BoardModel = 0,
  CpuName = 1,
  CpuSpeed = 2,
  BaseClock = 3,
  CpuRatio = 4,
  CoreVoltage = 5,
  CpuTemperature = 6,
  BoardTemperature = 7,
  MemorySummary = 8,
  MemorySpeed = 9,
  MemoryVoltage = 10,
  SecondMemoryVoltage = 11,
  MemorySize = 12,
  Rail3V3 = 13,
  Rail5V = 14,
  Rail12V = 15,
  CpuFan = 16,
  ChassisFan = 17,
  ExtraFan = 21,
};

// When the graphical setup opens.
void RefreshBoardReadouts();

// 0 when the board does not say.
UINT64 QueryHardwareInfo(HARDWARE_INFO Kind);

// A value outside its normal range comes in the warning colour. Nothing while the board's settings are not cached.
// Raw receives a fan's speed.
std::optional<std::u16string> FillMainPageInfo(MAIN_PAGE_INFO Kind, UINT64* Raw = nullptr);

inline constexpr UINT8 kDimmSlotCount = 4;
std::u16string FormatDimmSlots(UINT8 Slot);

// "Label: value" with the label dimmed, and "N/A" for an empty value.
std::u16string FormatSlotLine(const std::u16string& Label, const std::u16string& Value);

struct BOARD_STATUS {
  UINT8 Generation = 0;  // of the memory controller; 0 when the board does not say
  bool Flag = false;
};
BOARD_STATUS ReadBoardStatusByte();

inline constexpr UINT32 kExtendedSignatureLeaf = 0x80000001;  // of CPUID
bool IsCpuFamily17Model08();

// Whether pages may move when they are switched.
bool GetSetupFlag();
