// The most memory that setup holds at once. On firmware the pool, `new` and the libraries' malloc are one heap, so this
// counts every allocation of the process from the moment before the driver starts.
// The spare blocks that platform/libc/heap.cpp keeps, 8 MiB at most, come on top.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>

#include "tests/host/rig/whole_setup.h"

namespace {

INTN gInUse;
INTN gPeak;

void* Counted(void* Memory) {
  gInUse += malloc_usable_size(Memory);
  gPeak = std::max(gPeak, gInUse);
  return Memory;
}

void TourOfSetup(benchmark::State& State) {
  const INTN Before = gPeak = gInUse;
  for (auto _ : State) {
    rig::AddBootOption(1, u"Disk");
    static rig::WholeSetup Setup;
    Setup.Enter();
    for (const char* Tab : {"My Favorites", "Tweaker", "Advanced", "Monitor", "Boot", "Tool", "Exit"})
      Setup.Open({Tab});
    for (const UINT16 Key : {SCAN_F3, SCAN_ESC, SCAN_F7, SCAN_F6, SCAN_ESC, SCAN_F10}) {
      rig::PressKey(Key);
      Setup.Settle();
    }
  }
  State.counters["peak_mib"] = static_cast<double>(gPeak - Before) / (1 << 20);
}

BENCHMARK(TourOfSetup)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

extern "C" {

void* __libc_memalign(size_t, size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);

void* malloc(size_t Size) noexcept {
  return Counted(__libc_realloc(nullptr, Size));
}

void* memalign(size_t Alignment, size_t Size) noexcept {
  return Counted(__libc_memalign(Alignment, Size));
}

void* calloc(size_t Count, size_t Size) noexcept {
  return Counted(__libc_calloc(Count, Size));
}

void* realloc(void* Memory, size_t Size) noexcept {
  gInUse -= malloc_usable_size(Memory);
  return Counted(__libc_realloc(Memory, Size));
}

void free(void* Memory) noexcept {
  gInUse -= malloc_usable_size(Memory);
  __libc_free(Memory);
}
}
