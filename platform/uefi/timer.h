// The platform's timer interrupt, whose period paces every timer event, and so every driver that polls its device.
#pragma once

#include "platform/uefi/types.h"

struct EFI_TIMER_ARCH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "26BACCB3-6F42-11D4-BCE7-0080C73C8881"_guid;

  void* RegisterHandler;
  // In units of 100 ns; 0 stops the interrupt.
  EFI_STATUS (*SetTimerPeriod)(EFI_TIMER_ARCH_PROTOCOL* This, UINT64 TimerPeriod);
  EFI_STATUS (*GetTimerPeriod)(EFI_TIMER_ARCH_PROTOCOL* This, UINT64* TimerPeriod);
  void* GenerateSoftInterrupt;
};
