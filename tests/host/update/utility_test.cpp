/*
 * Drives the firmware update page from the USB stick to the flash, through clicks and keys on a
 * whole simulated setup. Two fake flash drivers stand behind it: the platform's, installed before
 * setup is entered, and the image's, which appears when the driver packed into an update file is
 * started. The tests tell them apart by which protocol is located and by their separate counters.
 * Time moves through rig::RunFor, which the page needs to notice sticks that come and go and to
 * reach its reset.
 */
#include <gmock/gmock.h>

#include "engine/variables/variable_cache.h"
#include "gsetup/update_utility.h"
#include "platform/protocols/flash.h"
#include "platform/protocols/setup_variable.h"
#include "tests/host/rig/firmware_image.h"
#include "tests/host/rig/whole_setup.h"
#include "toolkit/core/element.h"
#include "toolkit/text/text_label.h"

using namespace std::chrono_literals;
using namespace rig::image;

namespace {

// The platform's driver is number 0, and the image's number 1.
template <int kNumber>
struct FakeFlash {
  // As a new image of the driver starts.
  static void Load() {
    // Static state outlives a test, so each test has to start from these values. Info is not among
    // them: it keeps what a test writes to it, so a test that reads an error text after another
    // changed it must set it first.
    CheckResult = FlashResult = 0;
    Flashes = 0;
    Flags = 0;
    Counter = 4;
  }

  // Each kNumber has its own set of these, so a flash through one driver cannot show up in the
  // counts of the other.
  static inline INT32 CheckResult, FlashResult;
  static inline int Flashes;
  static inline UINT32 Flags, Counter = 4;
  // The page puts the two version parts together, so "50" and "01" appear as "Ver. 5001".
  static inline FLASH_INFO_BLOCK Info{.VersionStart = "50",
                                      .VersionEnd = "01",
                                      .Date = "01/02/2027",
                                      .Flags = &Flags,
                                      .ProgressCounter = &Counter,
                                      .Model = "M",
                                      .ErrorText = "The chip is locked."};
  static inline FLASH_PROTOCOL Protocol{
      .Info = &Info,
      .Flash =
          [](const void*, void (*Progress)(), UINTN) {
            // The counter falls from 4 to 3 before Progress is called, so the callback already
            // sees the step.
            --Counter;
            Progress();
            rig::SaveScreenshot("update_progress");
            // Counts the attempt whatever FlashResult says, so a failed flash counts too.
            ++Flashes;
            return FlashResult;
          },
      .Check = [](auto...) { return CheckResult; },
  };
};
using PlatformFlash = FakeFlash<0>;
using ImageFlash = FakeFlash<1>;

class UpdateUtility : public testing::Test {
 protected:
  // mStick and mSetup are already built when this body runs, because members are initialised
  // first.
  UpdateUtility() {
    PlatformFlash::Load();
    ImageFlash::Load();
  }

  // The entry point captures the fixture, so an image must not be started after its test has
  // ended. LoadStatus is what loading the driver is to report, which lets a test play a driver
  // that the firmware refuses.
  rig::Bytes Image(EFI_STATUS LoadStatus = EFI_SUCCESS) {
    const auto Entry = [this](EFI_HANDLE Handle) {
      ++mStarts;
      // The protocol goes on the driver's own handle, so it can leave the system together with the
      // image.
      return InstallProtocol(Handle, &ImageFlash::Protocol);
    };
    return FirmwareVolume(File(kFlashDriverFileGuid, EFI_FV_FILETYPE_DRIVER,
                               Section(EFI_SECTION_PE32, rig::MakeImage(Entry, LoadStatus))));
  }

  // The platform's protocol and the variable that asks for the update page must both be in place
  // before setup is entered. Ends on the file page of the first drive.
  void Open() {
    rig::Install(&PlatformFlash::Protocol);
    rig::PutVariable(kEnterUpdateVariableName, kEnterUpdateVariableGuid, BytesOf(UINT8{1}), kStoredBootVariable);
    mSetup.Enter();
    mSetup.Click("via Storage");
    rig::SaveScreenshot("update_method");
    mSetup.Click("Next");
  }

  void Read(const std::string& Name) {
    mSetup.Click(Name);
    // A failed assertion leaves this helper but not the test that called it, so later failures in
    // a test may only follow from this one.
    ASSERT_TRUE(mSetup.Shows("Do you want to read this file?"));
    mSetup.Click("Yes");
  }

  // Reads the image as far as the update question, and declines.
  void ReadAndDecline(const std::string& Name) {
    Read(Name);
    EXPECT_TRUE(mSetup.Shows("Ver. 5001")) << Name;
    mSetup.Click("No");
  }

  void ExpectMessage(const std::string& Text) {
    EXPECT_TRUE(mSetup.Shows(Text)) << Text;
    mSetup.Click("Ok");
    // After a refusal or a failure the platform's driver must be the one located again, and no
    // protocol of the image may be left in front of it.
    EXPECT_EQ(LocateProtocol<FLASH_PROTOCOL>(), &PlatformFlash::Protocol) << Text;
  }

  // Declared before mSetup, so the stick is already plugged in when the setup is constructed.
  rig::Volume& mStick = rig::Volume::AddUsbStick();
  rig::WholeSetup mSetup;
  int mStarts = 0;
};

TEST_F(UpdateUtility, FlashesAFileFromAFolderAndResetsByItself) {
  mStick.AddFile(u"\\BIOS\\new.cap", Image());
  Open();
  // Opening the page clears the request, so the next start does not come back here.
  EXPECT_EQ(rig::VariableData(kEnterUpdateVariableName, kEnterUpdateVariableGuid), rig::Bytes{0});
  mSetup.Click("BIOS");
  mSetup.Click("new.cap");
  // The two questions start on different answers: reading a file harms nothing and offers "Yes",
  // while flashing offers "No".
  EXPECT_EQ(mSetup.Focused(), "Yes");
  mSetup.Click("Yes");
  EXPECT_TRUE(mSetup.Shows("Ver. 5001"));
  rig::SaveScreenshot("update_question");
  // Only a move or a click chooses to flash: Enter at once declines.
  EXPECT_EQ(mSetup.Focused(), "No");
  rig::PressKey(SCAN_NULL, u'\r');
  EXPECT_FALSE(mSetup.Shows("Ver. 5001"));
  EXPECT_EQ(ImageFlash::Flashes, 0);
  EXPECT_EQ(LocateProtocol<FLASH_PROTOCOL>(), &PlatformFlash::Protocol);

  // The declined image was dropped, so the file is read again from the folder that the page still
  // shows.
  Read("new.cap");
  mSetup.Click("Yes");
  // The reset comes by itself between three and six seconds after the choice: the message is up
  // with no reset at the first check, and a cold reset has been requested by the second.
  rig::RunFor(3s);
  EXPECT_TRUE(mSetup.Shows("Update successfully!"));
  EXPECT_EQ(ImageFlash::Flashes, 1);
  EXPECT_FALSE(rig::RequestedReset());
  rig::RunFor(3s);
  EXPECT_EQ(rig::RequestedReset(), EfiResetCold);
}

TEST_F(UpdateUtility, ALongPathKeepsToItsLineAndALongNameToItsColumn) {
  const std::vector<std::u16string> Folders = {u"Firmware-updates-for-the-desktop-board-of-the-office",
                                               u"Release-candidates-of-this-spring-and-summer-season",
                                               u"Signed-by-the-vendor-and-checked-by-the-department"};
  const std::string Name = "A-long-capsule-name-for-the-next-release-of-the-board-with-a-date-2026-03-14.cap";
  std::u16string Folder;
  for (const std::u16string& Each : Folders)
    Folder += u"\\" + Each;
  mStick.AddFile(Folder + u"\\" + std::u16string(Name.begin(), Name.end()), Image());
  Open();
  for (const std::u16string& Each : Folders)
    mSetup.Click(std::string(Each.begin(), Each.end()));
  rig::SaveScreenshot("update_long_path");

  const CElement* Path = mSetup.Find("File Path: ");
  ASSERT_NE(Path, nullptr);
  EXPECT_LT(Path->GetBounds().Bottom, 696) << "above the help bar";
  // The first folder gives way to "...", while the last one, which tells the user where he is, is
  // kept whole.
  EXPECT_TRUE(mSetup.Shows("File Path: fs0:\\...\\Release-candidates"));
  EXPECT_TRUE(mSetup.Shows("\\Signed-by-the-vendor-and-checked-by-the-department\\"));

  // The first 20 characters, "A-long-capsule-name-", are enough to find the row.
  const CElement* Row = mSetup.Find(Name.substr(0, 20));
  ASSERT_NE(Row, nullptr);
  const TEXT_LAYOUT Layout = static_cast<const CTextLabel*>(Row->GetController())->GetLayout();
  ASSERT_GT(Layout.Lines.size(), 1U);
  const std::u16string& Text = Layout.Text.Characters;
  // The row's text has other columns before the name. Their measured width, added to the left edge
  // of the first line, gives the x at which the name starts and at which its second line must
  // start too.
  const int NameColumn = Layout.Lines[0].Left + MeasureTextWidth(Text.substr(0, Text.find(u"A-long")), Layout.Paint);
  EXPECT_EQ(Layout.Lines[1].Left, NameColumn) << "under the name, not under the date";
}

TEST_F(UpdateUtility, NoCodeOfARefusedImageRuns) {
  // The first volume holds a complete driver. Taking one byte off the end leaves the second volume
  // shorter than it was built, and that alone must get the whole file refused.
  rig::Bytes Overlong = Image() + FirmwareVolume(rig::Bytes(8));
  Overlong.pop_back();
  mStick.AddFile(u"\\overlong.cap", Overlong);
  mStick.AddFile(u"\\unsigned.cap", Image(EFI_SECURITY_VIOLATION));
  mStick.AddFile(u"\\foreign.cap", Image());
  // Pads a good image to 64 MiB and one byte, so its size is the one reason to refuse it.
  mStick.AddFile(u"\\huge.cap", Image() + rig::Bytes((64 << 20) + 1 - Image().size()));
  Open();
  Read("huge.cap");
  ExpectMessage("Reading failed!");
  for (const char* Name : {"overlong.cap", "unsigned.cap"}) {
    Read(Name);
    ExpectMessage("Selected file is not a UEFI BIOS!");
  }
  // The platform's own check turns the file down, and it does so before the driver in the file is
  // started.
  PlatformFlash::CheckResult = 1;
  PlatformFlash::Info.ErrorText = "The file is for another board.";
  Read("foreign.cap");
  EXPECT_TRUE(mSetup.Shows("Selected file is not a proper BIOS!"));
  ExpectMessage("The file is for another board.");
  EXPECT_EQ(mStarts, 0);
  // A refused image must also be unloaded, not merely left unstarted.
  EXPECT_EQ(rig::LoadedImageCount(), 0u);
}

// The bus may miss a stick that goes in the middle of a transfer, and leave its file system behind.
TEST_F(UpdateUtility, AStickThatStopsAnsweringDuringAReadLeavesTheList) {
  rig::Volume& Still = rig::Volume::AddUsbStick(u"STILL");
  mStick.AddFile(u"\\new.cap", Image());
  // One byte over 64 MiB: reading it fails although the stick answers, which must not cost the
  // drive its place in the list.
  Still.AddFile(u"\\huge.cap", rig::Bytes((64 << 20) + 1));
  Open();
  EXPECT_TRUE(mSetup.Shows("fs1:\\ STILL [64 MB]"));
  mStick.Pull();
  Read("new.cap");
  EXPECT_TRUE(mSetup.Shows("Reading failed!"));
  mSetup.Click("Ok");
  rig::RunFor(1s);
  EXPECT_FALSE(mSetup.Shows("STICK"));
  EXPECT_FALSE(mSetup.Shows("new.cap"));
  // The remaining stick moves up from fs1 to fs0, and its files are listed without a click.
  EXPECT_TRUE(mSetup.Shows("fs0:\\ STILL [64 MB]"));
  EXPECT_TRUE(mSetup.Shows("huge.cap"));

  Read("huge.cap");
  ExpectMessage("Reading failed!");
  EXPECT_TRUE(mSetup.Shows("fs0:\\ STILL [64 MB]")) << "a drive that still reads stays";
}

// The page's volume numbers follow the sticks that are there now, so that a file is read from the drive it shows on.
TEST_F(UpdateUtility, TheListsFollowSticksThatArePluggedInAndPulledOut) {
  mStick.AddFile(u"\\old.cap", Image());
  Open();
  rig::Volume& Second = rig::Volume::AddUsbStick();
  Second.AddFile(u"\\BIOS\\new.cap", Image());
  rig::RunFor(1s);
  mSetup.Click("fs1:\\ STICK [64 MB]");
  mSetup.Click("BIOS");
  EXPECT_TRUE(mSetup.Shows("File Path: fs1:\\BIOS\\"));

  // The open folder belongs to the second stick, which now becomes fs0. The path must change its
  // number but keep the folder.
  mStick.Unplug();
  rig::RunFor(1s);
  EXPECT_FALSE(mSetup.Shows("fs1:\\"));
  EXPECT_TRUE(mSetup.Shows("File Path: fs0:\\BIOS\\"));
  // Reading on to the version question shows that the new number leads to the right stick, not
  // just that the text changed.
  ReadAndDecline("new.cap");

  Second.Unplug();
  rig::RunFor(1s);
  EXPECT_TRUE(mSetup.Shows("File Path: fs0:\\BIOS\\ (Drive not present)"));
  EXPECT_FALSE(mSetup.Shows("new.cap"));
  EXPECT_FALSE(mSetup.Shows("fs0:\\ STICK [64 MB]"));
}

// There is no drive when the utility opens without one, and again once every stick is pulled out.
TEST_F(UpdateUtility, AStickPluggedInWhileNoDriveIsThereIsOpened) {
  // Must come before Open, so that the page starts with an empty list and puts the focus on
  // "Exit".
  mStick.Unplug();
  Open();
  EXPECT_EQ(mSetup.Focused(), "Exit");
  EXPECT_FALSE(mSetup.Shows("fs0:\\"));

  rig::Volume& First = rig::Volume::AddUsbStick();
  First.AddFile(u"\\new.cap", Image());
  rig::RunFor(1s);
  EXPECT_TRUE(mSetup.Shows("fs0:\\ STICK [64 MB]"));
  EXPECT_TRUE(mSetup.Shows("File Path: fs0:\\"));
  ReadAndDecline("new.cap");

  First.Unplug();
  rig::RunFor(1s);
  EXPECT_TRUE(mSetup.Shows("File Path: fs0:\\ (Drive not present)"));
  // The path still names the drive that is gone. A new stick has to replace it and open at its
  // root, with no click from the user.
  rig::Volume::AddUsbStick().AddFile(u"\\other.cap", Image());
  rig::RunFor(1s);
  EXPECT_TRUE(mSetup.Shows("other.cap"));
  EXPECT_FALSE(mSetup.Shows("Drive not present"));
}

// An exFAT or NTFS stick has no file system that the firmware reads, but is not to be taken for no stick at all.
TEST_F(UpdateUtility, ADriveThatNoFileSystemTookIsNamedInTheList) {
  mStick.Unplug();
  // 62 MiB in blocks of 512 bytes is 62 * 2048 = 126976 blocks, and the last one has the number
  // 126975.
  EFI_BLOCK_IO_MEDIA Media{.MediaPresent = true, .BlockSize = 512, .LastBlock = (62 << 11) - 1};
  EFI_BLOCK_IO_PROTOCOL Drive{.Media = &Media};
  const EFI_HANDLE Handle =
      rig::Install(&Drive, rig::DevicePath().Pci(2, 0).Node(USB_DEVICE_PATH{.ParentPortNumber = 9}).Install());
  Open();
  EXPECT_TRUE(mSetup.Shows("USB drive [62 MB]: its file system cannot be read (FAT is needed)"));
  rig::SaveScreenshot("update_unreadable_drive");

  // Drive and Media live on this test's stack, so the protocol has to be taken out before they
  // end.
  gBS->UninstallProtocolInterface(Handle, &EFI_BLOCK_IO_PROTOCOL::kGuid, &Drive);
  rig::RunFor(1s);
  EXPECT_FALSE(mSetup.Shows("USB drive ["));
}

TEST_F(UpdateUtility, AFailedFlashIsReportedAndTheUtilityCanBeLeft) {
  mStick.AddFile(u"\\new.cap", Image());
  ImageFlash::FlashResult = 1;
  Open();
  Read("new.cap");
  mSetup.Click("Yes");
  EXPECT_TRUE(mSetup.Shows("BIOS update failed!"));
  ExpectMessage("The chip is locked.");
  // The path now ends in a name that carries the model "M" and the version 5001 instead of
  // new.cap.
  EXPECT_TRUE(mSetup.Shows("File Path: fs0:\\M-QIRO-5001.CAP"));
  // Longer than the six seconds within which a successful flash resets.
  rig::RunFor(10s);
  EXPECT_FALSE(rig::RequestedReset());

  rig::PressKey(SCAN_ESC);
  mSetup.Click("Yes");
  EXPECT_TRUE(mSetup.Shows("Hardware Monitor"));
}

TEST_F(UpdateUtility, AnActivePlatformModuleBringsTheEncryptionNotice) {
  mStick.AddFile(u"\\new.cap", Image());
  Open();
  // Both values change after the page is open, so the notice must come from a look at them when
  // the file is chosen.
  rig::FindVariable(kSetupVariableName, kSetupVariableGuid)->Data[offsetof(SETUP_VARIABLE, Tpm.Active)] = 1;
  gVariableCache[0].As<SETUP_VARIABLE>()->Tpm.DeviceMissing = 0;
  mSetup.Click("new.cap");
  EXPECT_TRUE(mSetup.Shows("Important Notice!!!"));
  mSetup.Click("No");
  EXPECT_TRUE(mSetup.Shows("Storage Device(s)"));
}

TEST_F(UpdateUtility, TabWalksEveryControlOfThePage) {
  mStick.AddFile(u"\\BIOS\\new.cap", Image());
  Open();
  std::vector<std::string> Visited;
  // The page has four controls. The fifth step shows that Tab comes round to the first again.
  for (int Step = 0; Step < 5; ++Step) {
    Visited.push_back(mSetup.Focused());
    rig::Type(u"\t");
    mSetup.Settle();
  }
  EXPECT_THAT(Visited, testing::ElementsAre(testing::StartsWith("fs0:"), testing::EndsWith("BIOS"),
                                            "Internet (Offline)", "Exit", testing::StartsWith("fs0:")));
}

}  // namespace
