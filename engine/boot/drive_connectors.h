// How the board's storage controllers are wired to its connectors, which are counted from 0.
#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT8 kM2Connector = 6;
inline constexpr UINT8 kUnknownConnector = 255;

inline constexpr UINT8 kChipsetSataFunction = 1;

// A controller of the processor shares one channel with the M.2 slot. Two GPIO pins are low while a SATA module is
// there.
struct PROCESSOR_CONTROLLER {
  UINT8 Device;
  UINT8 Function;
  UINTN ModePin;
  UINT32 M2Channel;
};

// One for each line of processors.
inline constexpr PROCESSOR_CONTROLLER kProcessorControllers[] = {
    {0x11, 0, 0xFED81676, 1},
    {0x00, 2, 0xFED8161A, 3},
    {0x00, 0, 0xFED8161A, 1},
};

UINT8 GetIdeConnector(UINT8 Function, UINT32 Channel, UINT32 Device);
UINT8 GetChipsetConnector(UINT32 Channel);
UINT8 GetProcessorConnector(const PROCESSOR_CONTROLLER& Controller, UINT32 Channel);

UINT8 GetDrivePortNumber(EFI_HANDLE Disk);
