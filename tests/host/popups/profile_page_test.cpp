/*
 * Walks the overclocking profile page as a user would, with simulated drives holding the files.
 * The fixture's helpers open the page, save, load, answer messages and leave, settling setup after
 * key input so that the next check sees the finished screen. Tests then compare the messages with
 * the files left on the stick and with the setting values shown afterwards. They cover a round
 * trip, rejected files, the text export, and saves that fail.
 */
#include <gmock/gmock.h>

#include "engine/graphical_setup.h"
#include "platform/uefi/services.h"
#include "tests/host/rig/whole_setup.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr UINT32 kControl = EFI_SHIFT_STATE_VALID | EFI_LEFT_CONTROL_PRESSED;

class ProfilePage : public testing::Test {
 protected:
  void Open() {
    Setup.Open({"Tool"});
    Setup.Activate("Overclocking Profiles");
  }

  void Type(const std::u16string& Text) {
    rig::Type(Text);
    Setup.Settle();
  }

  // F2 asks for a name and Enter confirms it. With kControl as the shift state, the same steps
  // export the settings as text.
  void SaveAs(const std::u16string& Name, UINT32 ShiftState = 0) {
    rig::PressKey(SCAN_F2, 0, ShiftState);
    Setup.Settle();
    Type(Name + u"\r");
  }

  void Load(const std::string& Name) {
    Setup.Click(Name);
    EXPECT_TRUE(Setup.Shows("Do you want to load the BIOS settings?"));
    Type(u"\r");
  }

  // The message is checked before Enter closes it; a failure prints the texts that were on screen
  // instead.
  void Dismiss(const std::string& Message) {
    EXPECT_TRUE(Setup.Shows(Message)) << Message << " in " << testing::PrintToString(Setup.Texts());
    Type(u"\r");
  }

  void Exit() {
    rig::PressKey(SCAN_ESC);
    Setup.Settle();
    Dismiss("Do you want to exit O.C. Profile?");
  }

  void SetTuner(const std::string& Value) {
    Setup.Open({"Tweaker"});
    Setup.Choose("Overclock Tuner", Value);
  }

  rig::WholeSetup Setup;
};

TEST_F(ProfilePage, NeedsAUsbDrive) {
  rig::Volume::AddSataDisk();
  Setup.Enter();
  Open();
  Dismiss("Unable to launch O.C. Profile");
  EXPECT_EQ(Setup.Focused(), "Overclocking Profiles");
}

TEST_F(ProfilePage, ASavedProfileLoadsAgain) {
  rig::Volume::AddSataDisk();
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  // The folder already holds a 5000-byte file of the same name, so the save has to replace it. The
  // SATA disk takes fs0, which makes the stick fs1 in the message.
  Stick.AddFile(u"OC\\MYOC.CMO", rig::Bytes(5000, 1));
  Stick.AddFile(u"OC\\notes.txt", rig::Bytes(1));
  Setup.Enter();
  SetTuner("Manual");
  Open();
  Setup.Click("<DIR>");
  EXPECT_FALSE(Setup.Shows("notes.txt"));
  SaveAs(u"MYOC");
  Dismiss("BIOS settings saved: fs1:\\OC\\MYOC.CMO");
  rig::SaveScreenshot("profile_page");
  Exit();
  EXPECT_EQ(Setup.Focused(), "Overclocking Profiles");

  // The setting is changed after the save, so the final "Manual" can come only from loading the
  // profile.
  SetTuner("Auto");
  Open();
  Setup.Click("<DIR>");
  // A capture scans the drives for itself.
  rig::PressKey(SCAN_F12);
  Setup.Settle();
  rig::PressKey(SCAN_ESC);
  Setup.Settle();
  Load("MYOC.CMO");
  Dismiss("BIOS settings loaded successfully!");
  Exit();
  Setup.Open({"Tweaker"});
  EXPECT_EQ(Setup.ValueOf("Overclock Tuner"), "Manual");
  // Every file and folder opened by the page and by the capture must have been closed again.
  EXPECT_EQ(Stick.OpenFileCount, 0U);
}

TEST_F(ProfilePage, RefusesFilesThatAreNotForThisMachine) {
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  Setup.Enter();
  Open();
  SaveAs(u"GOOD");
  Dismiss("saved successfully");
  const rig::Bytes Good = Stick.File(u"GOOD.CMO").value();
  // Makes a copy of the good profile with one byte raised by one. The last four bytes hold a
  // CRC-32 of everything before them. Mending it lets a copy past the damage check, so that the
  // later platform and CPU checks are the ones to refuse it.
  const auto AddAltered = [&](const std::u16string& Name, size_t Offset, bool MendChecksum) {
    rig::Bytes File = Good;
    ++File[Offset];
    UINT32 Checksum = 0;
    gBS->CalculateCrc32(File.data(), File.size() - 4, &Checksum);
    if (MendChecksum)
      std::memcpy(&File[File.size() - 4], &Checksum, 4);
    Stick.AddFile(Name, File);
  };
  // The checksum stays stale here, so the file must be reported as damaged.
  AddAltered(u"FLIPPED.CMO", 30, false);
  AddAltered(u"BOARD.CMO", 4, true);
  // The altered byte is the one after the first zero byte in the file, found by searching because
  // its offset depends on the text before it.
  AddAltered(u"CPU.cmo", std::find(Good.begin(), Good.end(), 0) - Good.begin() + 1, true);
  Stick.AddFile(u"EMPTY.CMO", {});
  // Past the largest profile the page reads, the checksum would be worked out over whatever the file holds.
  rig::Bytes Huge = Good;
  // One byte over 1 MiB, 1,048,577 in all.
  Huge.resize((1 << 20) + 1);
  Stick.AddFile(u"HUGE.CMO", Huge);
  // The files were added while the page was open, so it is closed and opened again before they are
  // clicked.
  Exit();
  Open();

  for (const auto& [File, Message] : {std::pair{"FLIPPED.CMO", "(File has been damaged)"},
                                      {"BOARD.CMO", "(File is not for this platform)"},
                                      {"CPU.cmo", "(File is not for this CPU family)"},
                                      {"EMPTY.CMO", "failed to read the profile"},
                                      {"HUGE.CMO", "failed to read the profile"}}) {
    Load(File);
    Dismiss(Message);
  }
}

TEST_F(ProfilePage, ExportsTheVisibleSettingsOverALongerFile) {
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  // Far longer than the export, so that any part of the old content left behind would show up
  // after the new text.
  Stick.AddFile(u"MYOC_setting.txt", rig::Bytes(100'000, '#'));
  Setup.Enter();
  Open();
  SaveAs(u"MYOC", kControl);
  Dismiss("BIOS settings saved: fs0:\\MYOC_setting.txt");

  const rig::Bytes File = Stick.File(u"MYOC_setting.txt").value();
  // The export is UTF-16, two bytes a character. The first unit is the byte order mark, which is
  // cut off before the conversion to UTF-8.
  std::u16string Wide(File.size() / 2, 0);
  std::memcpy(Wide.data(), File.data(), File.size());
  EXPECT_EQ(Wide[0], 0xFEFF);
  const std::string Text = rig::ToUtf8(Wide.substr(1));
  // MatchesRegex has to match the whole text, so '#' characters remaining from the old file would
  // break the required ending.
  EXPECT_THAT(Text, testing::MatchesRegex("\\[[0-9]{4}/../.. ..:..:..]\r\n.*]\r\n"));
  EXPECT_THAT(Text,
              HasSubstr("\r\nOverclock Tuner [Auto]\r\nCPU Core Ratio [37]\r\n"));  // the hidden clock lies between
  EXPECT_THAT(Text, Not(HasSubstr("Password")));
}

TEST_F(ProfilePage, WritesNothingUnderABadNameOrToAFullDrive) {
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  Stick.AddFolder(u"EFI");
  Setup.Enter();
  Open();
  // Path separators of both kinds, the parent folder and a colon would each reach beyond a plain
  // name in the current folder.
  for (const CHAR16* Name : {u"EFI\\X", u"EFI/X", u"..", u"a:b"}) {
    SaveAs(Name);
    Dismiss("A file name cannot contain");
  }
  // Sixteen bytes is too small for a profile or an export, so both ways of saving run out of
  // space.
  Stick.Capacity = 16;
  for (const UINT32 ShiftState : {0U, kControl}) {
    SaveAs(u"X", ShiftState);
    Dismiss("failed to save the profile");
  }
  // A failed save must also remove the file it began.
  EXPECT_THAT(Stick.FilePaths(), testing::IsEmpty());
}

TEST_F(ProfilePage, KeepsTheOldFileWhenTheBoardSuppliesNothing) {
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  Stick.AddFile(u"OLD.CMO", rig::Bytes(3, 7));
  Setup.Enter();
  LocateProtocol<BOARD_HELPER_PROTOCOL>()->RunOcProfilePage = [](PROFILE_CALLBACK) {
    // Runs the real page with a callback that reports Loaded but sets neither the size nor the
    // data. Saving must notice this before it touches OLD.CMO, whose three bytes are compared
    // below.
    return RunOcProfilePage([](PROFILE_OPERATION, UINTN*, void**) { return PROFILE_RESULT::Loaded; });
  };
  Open();
  SaveAs(u"OLD");
  Dismiss("failed to save the profile");
  EXPECT_EQ(Stick.File(u"OLD.CMO"), rig::Bytes(3, 7));
}

}  // namespace
