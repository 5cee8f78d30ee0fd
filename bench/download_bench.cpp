// A download must cost time in step with its size, and no more memory than the archive and the image.
#include <benchmark/benchmark.h>

#include "bench/host_heap.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/network.h"
#include "tests/host/rig/pool.h"
#include "tests/host/rig/zip.h"
#include "update/net/http/download.h"

namespace {

constexpr UINTN kMebibyte = 1 << 20;

// A real download runs once. Repeated, the smaller size would find its buffers still in the processor's caches.
void EvictCaches() {
  static rig::Bytes Filler(256 * kMebibyte);
  for (UINT8& Byte : Filler)
    ++Byte;
  benchmark::ClobberMemory();
}

// The peak is that of the process, so the sizes must rise.
void Download(benchmark::State& State) {
  KeepHeapPages();
  const rig::Bytes Archive = rig::ZipOf("NEW.CAP", rig::Bytes(State.range(0) * kMebibyte, 0xA5));
  rig::NETWORK_CARD& Card = rig::NetworkCard();
  std::unique_ptr<HTTP_INSTANCE> Session;
  gHttpProtocol.HTTPInit(&gHttpProtocol, Session, {}, {});
  gHttpProtocol.HTTPConnect(&gHttpProtocol, Card.Handle, nullptr, *Session);
  for (auto _ : State) {
    State.PauseTiming();
    Card.ServeOverHttp(Archive);
    EvictCaches();
    State.ResumeTiming();
    PoolBuffer Image;
    if (EFI_ERROR(gDownloadProtocol.Download_File(*Session, "host", "/new.zip", true, false, Image)))
      State.SkipWithError("the download failed");
  }
  State.counters["peak_mib"] = double(rig::PeakPoolBytes()) / kMebibyte;
}

BENCHMARK(Download)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
