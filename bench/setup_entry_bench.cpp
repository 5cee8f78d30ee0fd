// What entering setup costs: from the setup key's request to the first frame of the advanced mode on the screen. The
// frame is built once per boot, so each process enters once.
#include <benchmark/benchmark.h>

#include "tests/host/rig/clock.h"
#include "tests/host/rig/display.h"
#include "tests/host/rig/whole_setup.h"

namespace {

// A pixel of the read-outs' panel, which only the advanced mode's frame paints.
constexpr UINT32 kPanelX = 1000;
constexpr UINT32 kPanelY = 670;
constexpr UINT32 kPanelColour = 0x1B1F24;

void EnterSetup(benchmark::State& State) {
  for (UINT16 Number = 0; Number < 4; ++Number)
    rig::AddBootOption(Number, u"Disk");
  const rig::WholeSetup Setup;
  for (auto _ : State) {
    rig::Start(rig::EnterSetupFromPost);
    if (!rig::RunUntil([] { return rig::Pixel(kPanelX, kPanelY) == kPanelColour; }))
      State.SkipWithError("the advanced mode does not show");
  }
}

// The firmware runs on a thread of the rig's, so the time is that of the whole process.
BENCHMARK(EnterSetup)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
