// Each test is a boot of its own, also where an executable runs all of its tests in one process. A setup that a test
// leaves on the screen is left as a user leaves it, and what a reset clears is then cleared, so that the next test
// meets only what the product itself keeps.
#include <gtest/gtest.h>

#include "tests/host/rig/firmware.h"
#include "toolkit/core/loop.h"

namespace {

constexpr int kMostLoops = 8;

class NewBootAfterEachTest : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override { rig::MarkPowerOn(); }

  void OnTestEnd(const testing::TestInfo&) override {
    for (int Loop = 0; Loop < kMostLoops && rig::BodyRunning(); ++Loop) {
      if (IsModalLoopRunning())
        QuitModalLoop();
      else
        QuitMainLoop();
      rig::RunUntil([] { return !rig::BodyRunning(); }, std::chrono::seconds(2));
    }
    rig::NewBoot();
  }
};

[[maybe_unused]] const bool gListening = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new NewBootAfterEachTest);
  return true;
}();

}  // namespace
