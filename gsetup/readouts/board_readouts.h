// The board's hardware information as texts for the screens.
#pragma once

#include <optional>
#include <string>

#include "platform/uefi/types.h"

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

// Nothing when the board cannot tell.
std::optional<std::u16string> FillMainPageInfo(MAIN_PAGE_INFO Kind);

// Whether live values stand beside the question with that prompt. The answer is the last of its columns, 0 to 3, or any
// higher type for a single wide one.
std::optional<UINT8> IsDramReadout(UINT16 PromptId);

// The text of one column, or of the single one.
std::u16string FormatDramReadout(UINT16 PromptId, UINT8 Type);

// Takes the cached tuning mode and overclocking store as the last known state, against which changes are noticed.
void RememberOverclockState();
