#include "platform/tsc_frequency.h"

#include "platform/hardware.h"
#include "platform/uefi/services.h"

namespace {

constexpr UINT64 kMillisecondsPerSecond = 1000;
constexpr UINTN kMicrosecondsPerMillisecond = 1000;
constexpr UINTN kCalibrationSamples = 4;

UINT64 TicksInOneMillisecond() {
  const UINT64 Before = ReadTimeStampCounter();
  gBS->Stall(kMicrosecondsPerMillisecond);
  return ReadTimeStampCounter() - Before;
}

// A stall can overrun (an interrupt, a preempted virtual machine) but never ends early, so the shortest is the truest.
UINT64 MeasureTscFrequency() {
  UINT64 Ticks = TicksInOneMillisecond();
  for (UINTN Sample = 1; Sample < kCalibrationSamples; ++Sample) {
    const UINT64 Measured = TicksInOneMillisecond();
    if (Measured < Ticks)
      Ticks = Measured;
  }
  return (Ticks ? Ticks : 1) * kMillisecondsPerSecond;
}

}  // namespace

UINT64 GetTscFrequency() {
  static const UINT64 Frequency = MeasureTscFrequency();
  return Frequency;
}

// The frequency is a whole number of ticks per millisecond, so this is exact and cannot overflow.
UINT64 TscToMilliseconds(UINT64 Ticks) {
  return Ticks / (GetTscFrequency() / kMillisecondsPerSecond);
}

UINT64 NowMilliseconds() {
  GetTscFrequency();  // measuring takes time, so it goes before the reading
  return TscToMilliseconds(ReadTimeStampCounter());
}
