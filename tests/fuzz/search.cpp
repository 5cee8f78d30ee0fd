// libFuzzer's way into the target that QIRO_FUZZ_TARGET names. The first argument is the corpus, which gets the seeds.

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/host/fuzz/targets.h"

static const FUZZ_TARGET* gTarget;

extern "C" int LLVMFuzzerInitialize(int*, char*** Arguments) {
  const char* Name = std::getenv("QIRO_FUZZ_TARGET");
  for (const FUZZ_TARGET* Target : kFuzzTargets) {
    if (!Name)
      std::puts(Target->Name);
    else if (std::string_view(Name) == Target->Name)
      gTarget = Target;
  }
  if (!gTarget)
    std::exit(Name ? EXIT_FAILURE : EXIT_SUCCESS);

  int Number = 0;
  for (const rig::Bytes& Seed : gTarget->Seeds()) {
    std::ofstream File(std::string((*Arguments)[1]) + "/seed-" + std::to_string(++Number), std::ios::binary);
    File.write(reinterpret_cast<const char*>(Seed.data()), std::ssize(Seed));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  gTarget->Run({Data, Size});
  return 0;
}
