// Each test is a boot of its own, also where an executable runs all of its tests in one process. A setup that a test
// leaves on the screen is left as a user leaves it; then the firmware starts afresh, and the driver's module state is
// put back as it was when its image loaded. What no boot puts back shows: a test's own statics, or an object that the
// firmware still uses after its test freed it.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "tests/host/rig/firmware.h"
#include "toolkit/core/loop.h"

extern "C" char qiro_product_state_start[], qiro_product_state_end[];

namespace {

constexpr int kMostLoops = 8;

std::span<UINTN> ProductState() {
  return {reinterpret_cast<UINTN*>(qiro_product_state_start),
          (qiro_product_state_end - qiro_product_state_start) / sizeof(UINTN)};
}

// The sanitizer's red zones between the globals may not be read by instrumented code.
[[clang::no_sanitize("address")]] void CopyWords(const volatile UINTN* From, volatile UINTN* To, UINTN Count) {
  for (UINTN Index = 0; Index < Count; ++Index)
    To[Index] = From[Index];
}

// Neither is ever destroyed: the leak checker looks after the static destructors.
std::vector<UINTN>& gAtLoad = *new std::vector<UINTN>;
// What the module state of each finished boot pointed at. The leak checker sees it still referenced, as it is: nothing
// of it is freed, just as a reset frees nothing.
std::vector<std::vector<UINTN>>& gLeftBehind = *new std::vector<std::vector<UINTN>>;

class NewBootAfterEachTest : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override {
    rig::MarkPowerOn();
    gAtLoad.resize(ProductState().size());
    CopyWords(ProductState().data(), gAtLoad.data(), gAtLoad.size());
  }

  void OnTestEnd(const testing::TestInfo&) override {
    for (int Loop = 0; Loop < kMostLoops && rig::BodyRunning(); ++Loop) {
      if (IsModalLoopRunning())
        QuitModalLoop();
      else
        QuitMainLoop();
      rig::RunUntil([] { return !rig::BodyRunning(); }, std::chrono::seconds(2));
    }
    rig::NewBoot();
    std::vector<UINTN>& Left = gLeftBehind.emplace_back(ProductState().size());
    CopyWords(ProductState().data(), Left.data(), Left.size());
    std::erase(Left, 0);
    Left.shrink_to_fit();
    CopyWords(gAtLoad.data(), ProductState().data(), gAtLoad.size());
  }
};

[[maybe_unused]] const bool gListening = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new NewBootAfterEachTest);
  return true;
}();

}  // namespace
