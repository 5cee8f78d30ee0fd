// What a key costs in the advanced mode: from the key stroke to the end of the first frame that shows it.
#include <benchmark/benchmark.h>

#include "tests/host/rig/whole_setup.h"
#include "toolkit/core/loop.h"
#include "toolkit/input/input_manager.h"

namespace {

rig::WholeSetup& OpenAt(const std::string& Tab) {
  static rig::WholeSetup Setup = [] {
    for (UINT16 Number = 0; Number < 4; ++Number)
      rig::AddBootOption(Number, u"Disk");
    rig::WholeSetup Started;
    Started.Enter();
    return Started;
  }();
  Setup.Open({Tab});
  return Setup;
}

// Setup's own loop is parked while the benchmark runs, so the key is polled from here.
void MeasureKeys(benchmark::State& State, const std::string& Tab, EFI_INPUT_KEY There, EFI_INPUT_KEY Back) {
  rig::WholeSetup& Setup = OpenAt(Tab);
  rig::TakeWrittenPixelCount();
  double MostPixels = 0;
  for (auto _ : State) {
    rig::QueueKey(There.ScanCode, There.UnicodeChar);
    GetInputManager().PollKeyboard();
    RefreshScreen();

    State.PauseTiming();
    MostPixels = std::max<double>(MostPixels, rig::TakeWrittenPixelCount());
    Setup.Settle();
    rig::TakeWrittenPixelCount();
    std::swap(There, Back);
    State.ResumeTiming();
  }
  State.counters["screens_repainted"] = MostPixels / (1024 * 768);
}

void MoveFocus(benchmark::State& State) {
  MeasureKeys(State, "Tweaker", {SCAN_DOWN}, {SCAN_UP});
}

void ChangeOption(benchmark::State& State) {
  MeasureKeys(State, "Tweaker", {SCAN_NULL, u'+'}, {SCAN_NULL, u'-'});
}

void SwitchPage(benchmark::State& State) {
  MeasureKeys(State, "Tweaker", {SCAN_LEFT}, {SCAN_RIGHT});
}

BENCHMARK(MoveFocus)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeOption)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchPage)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
