// Entering setup: from the boot flow's decision to the end of the first frame that shows the advanced mode. Each
// entry loads the form sets, runs the drivers' callbacks, reads the variables and defaults, and builds the screens
// afresh, as it does whenever a user enters setup again.
#include <benchmark/benchmark.h>

#include "bench/host_heap.h"
#include "engine/boot/boot_menu_entries.h"
#include "engine/boot/boot_options.h"
#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/support/languages.h"
#include "gsetup/session/session.h"
#include "tests/host/rig/clock.h"
#include "tests/host/rig/display.h"
#include "tests/host/rig/whole_setup.h"

namespace {

void EnterAsTheBootFlowDoes() {
  EnumerateBootVariables();
  PublishBootMenuCount();
  LoadLanguageTable();
  gPostPhase = POST_PHASE::Setup;
  EnterGraphicalSetup();
}

// Pixels that reach the frame buffer before the setup's own screen is up belong to the blank screen.
bool FirstFrameDrawn() {
  const UINT64 Written = rig::TakeWrittenPixelCount();
  return HasSetupScreen() && Written != 0;
}

void EnterSetup(benchmark::State& State) {
  KeepHeapPages();
  for (UINT16 Number = 0; Number < 4; ++Number)
    rig::AddBootOption(Number, u"Disk");
  static rig::WholeSetup& Setup = *new rig::WholeSetup;
  for (auto _ : State) {
    rig::TakeWrittenPixelCount();
    rig::Start(EnterAsTheBootFlowDoes);
    if (!rig::RunUntil(FirstFrameDrawn))
      State.SkipWithError("the setup's first frame never came");

    State.PauseTiming();
    Setup.Settle();
    Setup.Leave();
    State.ResumeTiming();
  }
}

BENCHMARK(EnterSetup)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
