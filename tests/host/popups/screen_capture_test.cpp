/*
 * Takes screen captures with F12 and checks the saved image, the messages and where the keyboard
 * goes afterwards. The popup first asks for a drive, Enter saves, and another Enter closes the
 * result. Captures are started over a dialog, a page, an open panel, a drop-down and the easy
 * page, because each must get its focus back. The fixture settles setup after a key press, so
 * checks can follow directly.
 */
#include <gmock/gmock.h>

#include "platform/uefi/services.h"
#include "tests/host/rig/whole_setup.h"

namespace {

class ScreenCapture : public testing::Test {
 protected:
  void Press(UINT16 ScanCode, CHAR16 Character = 0) {
    rig::PressKey(ScanCode, Character);
    Setup.Settle();
  }

  rig::WholeSetup Setup;
};

TEST_F(ScreenCapture, SavesADialogAsItWasBeforeThePopup) {
  rig::Volume::AddSataDisk();
  rig::Volume::AddUsbStick();
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  Setup.Enter();
  Press(SCAN_F5);
  Press(SCAN_RIGHT);
  const std::string Focused = Setup.Focused();
  EFI_TIME Time = {.Year = 2018, .Month = 4, .Day = 19, .Hour = 15, .Minute = 30, .Second = 12};
  gRT->SetTime(&Time);
  // Taken before F12, so the saved file can be compared with a screen that had no popup on it.
  const std::vector<UINT32> Screen = rig::DisplayPixels();

  Press(SCAN_F12);
  Press(SCAN_F12);  // ignored
  rig::SaveScreenshot("capture_popup");
  // The SATA disk is fs0 and the sticks are fs1 and fs2. Down moves to the second stick, as the
  // message confirms.
  Press(SCAN_DOWN);
  // The clock has run on since it was first set. Setting it again just before Enter gives the
  // expected name: 18, 04, 19, 15, 30, 12.
  gRT->SetTime(&Time);
  Press(0, u'\r');
  EXPECT_TRUE(Setup.Shows("Image saved in fs2:\\180419153012.BMP"));
  Press(0, u'\r');
  EXPECT_TRUE(Setup.Shows("Load Optimized Defaults?"));
  EXPECT_EQ(Setup.Focused(), Focused);

  const rig::Bytes File = Stick.File(u"180419153012.BMP").value_or(rig::Bytes{});
  // 54 bytes of headers plus 1024 * 768 pixels of 4 bytes: 54 + 3,145,728. The assertion also
  // protects the copying below from reading past a short file.
  ASSERT_EQ(File.size(), 3'145'782U);
  std::vector<UINT32> Saved(Screen.size());
  // BMP rows run from the bottom up, so screen row 0 is the last in the file, at 54 + 767 * 4096.
  for (size_t Row = 0; Row < 768; ++Row)
    std::memcpy(&Saved[Row * 1024], &File[54 + (767 - Row) * 4096], 4096);
  // The fourth byte of a pixel carries no colour and is masked off before the comparison.
  for (UINT32& Pixel : Saved)
    Pixel &= 0xFFFFFF;
  // Below the header, whose clock goes on.
  EXPECT_TRUE(std::equal(Saved.begin() + 80 * 1024, Saved.end(), Screen.begin() + 80 * 1024));
}

TEST_F(ScreenCapture, ReportsAMissingOrFullStickAndLeavesNoFile) {
  rig::Volume::AddSataDisk();
  Setup.Enter();
  Press(SCAN_F12);
  EXPECT_TRUE(Setup.Shows("Screen Capture Failed"));
  EXPECT_TRUE(Setup.Shows("Please ensure that USB flash drive"));
  Press(0, u'\r');

  rig::Volume& Stick = rig::Volume::AddUsbStick();
  Press(SCAN_F12);
  // Escape at the drive list must return to the page below without saving.
  Press(SCAN_ESC);
  EXPECT_TRUE(Setup.Shows("Hardware Monitor"));

  // 1 MiB holds less than the 3 MB image, so the write fails part way. The unfinished file must be
  // closed and deleted.
  Stick.Capacity = 1 << 20;
  Press(SCAN_F12);
  Press(0, u'\r');
  EXPECT_TRUE(Setup.Shows("Screen Capture Failed"));
  EXPECT_TRUE(Setup.Shows("out of resources"));
  EXPECT_THAT(Stick.FilePaths(), testing::IsEmpty());
  EXPECT_EQ(Stick.OpenFileCount, 0U);
}

// Each row opens a date or time panel on the Main page, captures it, and checks that the panel still has the keys.
struct OPEN_PANEL {
  const char* Prompt;
  UINT16 Key;
  const char* After;  // the row's value once the key has stepped the first field and Enter has set it
};

class CaptureOverAnOpenPanel : public ScreenCapture, public testing::WithParamInterface<OPEN_PANEL> {};

TEST_P(CaptureOverAnOpenPanel, GivesTheKeysBackToThePanel) {
  const OPEN_PANEL& Panel = GetParam();
  EFI_TIME Time = {.Year = 2026, .Month = 3, .Day = 14, .Hour = 9, .Minute = 26, .Second = 50};
  gRT->SetTime(&Time);
  rig::Volume::AddUsbStick();
  Setup.Enter();
  Setup.FocusRow(Panel.Prompt);
  Press(0, u'\r');

  Press(SCAN_F12);
  Press(0, u'\r');
  EXPECT_TRUE(Setup.Shows("Screen Capture Successfully"));
  Press(0, u'\r');
  // The panel's Cancel button serves as the sign that it is still open; after Enter it must be
  // gone.
  EXPECT_TRUE(Setup.Shows("Cancel"));

  // From the time set above, Up gives 03/15/2026, and Down takes 09 to "08:". Just the hour is
  // compared, since the clock keeps running.
  Press(Panel.Key);
  Press(0, u'\r');
  EXPECT_FALSE(Setup.Shows("Cancel"));
  EXPECT_FALSE(Setup.Shows("Quit without saving?"));
  EXPECT_THAT(Setup.Focused(), testing::StartsWith(Panel.Prompt));
  EXPECT_THAT(Setup.ValueOf(Panel.Prompt), testing::StartsWith(Panel.After));
}

INSTANTIATE_TEST_SUITE_P(Main, CaptureOverAnOpenPanel,
                         testing::Values(OPEN_PANEL{"System Date", SCAN_UP, "03/15/2026"},
                                         OPEN_PANEL{"System Time", SCAN_DOWN, "08:"}));

// A dialog takes the keyboard from an open drop-down, which closes as it does whenever it loses the focus.
TEST_F(ScreenCapture, GivesTheFocusBackToADropDownAndToTheEasyPage) {
  rig::Volume::AddUsbStick();
  Setup.Enter();
  Setup.FocusRow("System Language");
  Press(0, u'\r');
  Press(SCAN_F12);
  Press(0, u'\r');
  Press(0, u'\r');
  EXPECT_THAT(Setup.Focused(), testing::StartsWith("System Language"));
  EXPECT_FALSE(Setup.Shows("Quit without saving?"));

  Press(SCAN_F7);
  Press(0, u'\t');
  const std::string Focused = Setup.Focused();
  // Without a focused item here, the last comparison could pass on two empty strings.
  ASSERT_FALSE(Focused.empty());
  Press(SCAN_F12);
  Press(0, u'\r');
  Press(0, u'\r');
  EXPECT_EQ(Setup.Focused(), Focused);
}

}  // namespace
