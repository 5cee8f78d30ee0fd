#include "toolkit/core/clock.h"

#include "platform/hardware.h"

namespace {

constexpr UINT64 kMillisecondsPerSecond = 1000;

}  // namespace

// The frequency is a whole number of ticks per millisecond, so this is exact and cannot overflow.
UINT64 TscToMilliseconds(UINT64 Ticks) {
  return Ticks / (GetTscFrequency() / kMillisecondsPerSecond);
}

UINT64 NowMilliseconds() {
  GetTscFrequency();  // measuring takes time, so it goes before the reading
  return TscToMilliseconds(ReadTimeStampCounter());
}
