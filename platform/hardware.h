// Every direct access to the processor and the chipset. The firmware build executes these; the host tests record them.
#pragma once

#include "platform/uefi/types.h"

UINT8 IoRead8(UINT16 Port);
UINT32 IoRead32(UINT16 Port);
void IoWrite8(UINT16 Port, UINT8 Value);
void IoWrite32(UINT16 Port, UINT32 Value);

UINT8 MmioRead8(UINTN Address);
UINT32 MmioRead32(UINTN Address);
void MmioWrite8(UINTN Address, UINT8 Value);
void MmioWrite32(UINTN Address, UINT32 Value);

UINT64 ReadMsr(UINT32 Index);
void WriteMsr(UINT32 Index, UINT64 Value);

struct CPUID_RESULT {
  UINT32 Eax;
  UINT32 Ebx;
  UINT32 Ecx;
  UINT32 Edx;
};
CPUID_RESULT Cpuid(UINT32 Leaf, UINT32 SubLeaf = 0);

UINT64 ReadTimeStampCounter();

// Stops the machine for good.
[[noreturn]] void HaltProcessor();
