// The popup behind the clock. The rig's clock starts on 14 March 2026 at 09:26:53.
#include <gtest/gtest.h>

#include "platform/uefi/services.h"
#include "tests/host/rig/whole_setup.h"

namespace {

using namespace std::chrono_literals;

// Opens the date and time popup by clicking the clock, edits its fields from the keyboard and
// checks what reaches the firmware clock, read back through the runtime services. SetUp leaves the
// popup open with the focus on the month, so the keys in the tests are counted from there.
constexpr char kTitle[] = "System Date & Time setting";

class DateTimePopup : public testing::Test {
 protected:
  void SetUp() override {
    Setup.Enter();
    Setup.Click("09:26");
    ASSERT_TRUE(Setup.Shows(kTitle));
  }

  static EFI_TIME Clock() {
    EFI_TIME Time{};
    gRT->GetTime(&Time, nullptr);
    return Time;
  }

  rig::WholeSetup Setup;
};

TEST_F(DateTimePopup, FollowsTheClockUntilAnEditAndCancelWritesNothing) {
  std::vector<std::string> Before = Setup.Texts();
  rig::RunFor(2s);
  EXPECT_NE(Setup.Texts(), Before);
  // The month goes from 3 to 4, and from this edit on the popup no longer follows the running
  // clock.
  rig::Type(u"+");
  EXPECT_EQ(Setup.Focused(), "4");
  Before = Setup.Texts();
  rig::RunFor(2s);
  EXPECT_EQ(Setup.Texts(), Before);
  Setup.Click("Cancel");
  EXPECT_FALSE(Setup.Shows(kTitle));
  EXPECT_EQ(Clock().Month, 3);
}

TEST_F(DateTimePopup, AChangeOfMonthOrYearKeepsTheDayPossible) {
  // The day becomes 31 and the year 2028. Two steps left lead back to the month, where February
  // cuts 31 to 29, since 2028 is a leap year; one year less then leaves 28.
  rig::Type(u"\t31\t2028\r");
  rig::PressKey(SCAN_LEFT);
  rig::PressKey(SCAN_LEFT);
  rig::Type(u"2\t");
  EXPECT_EQ(Setup.Focused(), "29");
  rig::Type(u"\t-\t17");
  Setup.Click("Save");
  EXPECT_FALSE(Setup.Shows(kTitle));
  const EFI_TIME Time = Clock();
  EXPECT_EQ((std::array<int, 4>{Time.Year, Time.Month, Time.Day, Time.Hour}), (std::array{2027, 2, 28, 17}));
}

TEST_F(DateTimePopup, StaysOpenWhenTheClockRefuses) {
  gRT->SetTime = [](const EFI_TIME*) -> EFI_STATUS { return EFI_DEVICE_ERROR; };
  Setup.Click("Save");
  EXPECT_TRUE(Setup.Shows("could not be set"));
  Setup.Click("Ok");
  EXPECT_TRUE(Setup.Shows(kTitle));
}

}  // namespace
