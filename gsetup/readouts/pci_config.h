// PCI configuration registers, through the board's memory-mapped window.
#pragma once

#include "platform/hardware.h"

struct PCI_FUNCTION {
  UINTN AddressOf(UINT32 Register) const {
    constexpr UINTN kWindow = 0xF8000000;
    return kWindow | UINTN{Bus} << 20 | UINTN{Device} << 15 | UINTN{Function} << 12 | Register;
  }
  UINT8 Read8(UINT32 Register) const { return MmioRead8(AddressOf(Register)); }
  UINT32 Read32(UINT32 Register) const { return MmioRead32(AddressOf(Register)); }
  void Write32(UINT32 Register, UINT32 Value) const { MmioWrite32(AddressOf(Register), Value); }

  bool operator==(const PCI_FUNCTION&) const = default;

  UINT8 Bus = 0;
  UINT8 Device = 0;
  UINT8 Function = 0;
};

// What a register reads where nothing answers.
inline constexpr UINT32 kNoPciAnswer = 0xFFFFFFFF;
