/*
 * Plays the handling of drive passwords against a simulated SATA disk: the prompt at POST, the
 * wiping of kept passwords before a launch, and the password questions of the setup page. A test
 * calls PowerOn first, which starts the drives and sets mDrive, then RunPost, which brings up the
 * prompt; calls that act on the questions follow OpenDrivePage. Outcomes are read from the console
 * text, the drive records, the return codes and the simulated drive itself.
 */
#include "engine/password/drive_password.h"

#include "board/drives/drives.h"
#include "board/drives/simulated_drive.h"
#include "engine/password/security_drives.h"
#include "engine/support/status_codes.h"
#include "engine/variables/variable_cache.h"
#include "forms/tables/records.h"
#include "platform/protocols/drive_security_state.h"
#include "tests/host/engine/engine_fixture.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

class DrivePasswords : public EngineTest {
 protected:
  // The drive gets its password through an instance of its own, as on an earlier boot.
  void PowerOn(const CHAR8* Password) {
    static board::SimulatedDrive Earlier(rig::Volume::AddUsbStick().Handle(), 0, u"");
    if (Password != nullptr)
      Earlier.SetPassword(&Earlier, false, Password, 0);
    // mDrive stays null until this has run, so a test may not touch it before PowerOn.
    board::StartDrives();
    mDrive = board::SimulatedDrive::Of(mDisk);
  }

  void RunPost() {
    // RunPost returns after 100 ms, with a prompt possibly still waiting for keys. The test types
    // them and then runs until rig::Finished.
    rig::Start([this] { ShowPostScreen(); });
    rig::RunFor(std::chrono::milliseconds(100));
  }

  void OpenDrivePage() {
    RefreshCacheEntry(kDriveSecurityVariableIndex);
    SaveDriveSecurityState(0);
    RefreshSelectedDriveStatus();
  }

  static SETUP_CONTROL_RECORD Question(UINT16 Offset) {
    SETUP_CONTROL_RECORD Control;
    Control.VariableIndex = kDriveSecurityVariableIndex;
    Control.VariableOffset = Offset;
    return Control;
  }

  const SETUP_CONTROL_RECORD mUser = Question(16);
  const SETUP_CONTROL_RECORD mMaster = Question(80);
  EFI_HANDLE mDisk = rig::Volume::AddSataDisk().Handle();
  board::SimulatedDrive* mDrive = nullptr;
};

TEST_F(DrivePasswords, ALockedDriveAsksOnceAndItsPasswordIsWipedBeforeALaunch) {
  PowerOn("OPEN");
  RunPost();
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("HDD0:Disk"));
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("Enter User password:"));
  rig::Type(u"shut\r");
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("Invalid Password"));
  // The first return dismisses the error message. The password is typed in lower case though the
  // drive holds "OPEN", so entries must reach the drive in upper case.
  rig::Type(u"\ropen\r");
  ASSERT_TRUE(rig::RunUntil(rig::Finished));
  EXPECT_TRUE(mDrive->IsReadable());
  EXPECT_THAT(rig::InstallLog(), Contains(kDrivePasswordsVerifiedGuid));

  rig::Volume::AddSataDisk();
  EXPECT_EQ(rig::VariableAs<DRIVE_SECURITY_STATE>(u"IDESecDev", kDriveSecurityStateGuid)->DriveCount + 0, 2);
  EXPECT_STREQ(GetDriveRecord(0)->Password.Text(), "OPEN");
  FreezeSecurityDrives();
  EXPECT_STREQ(GetDriveRecord(0)->Password.Text(), "");
  EXPECT_TRUE(GetDriveRecord(1)->Reports(kDriveFrozen));
}

TEST_F(DrivePasswords, ThreeWrongEntriesLeaveItLockedForGood) {
  PowerOn("OPEN");
  RunPost();
  // Each of the first two wrong entries needs a second return, which dismisses its message; the
  // third leaves its message on the screen to be checked.
  rig::Type(u"a\r\rb\r\rc\r");
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("Invalid Password. HDD is Locked"));
  rig::Type(u"\r");
  ASSERT_TRUE(rig::RunUntil(rig::Finished));
  EXPECT_THAT(rig::StatusReports(), Contains(rig::STATUS_REPORT{0x80000002, 0x03051004}));
  rig::Volume::AddSataDisk();
  OpenDrivePage();
  EXPECT_EQ(HandleDrivePasswordQuestion(mUser, u"mine"), EFI_ACCESS_DENIED);
  EXPECT_FALSE(mDrive->IsReadable());
}

TEST_F(DrivePasswords, ADriveThatTakesNoMoreTriesIsNotAsked) {
  PowerOn("OPEN");
  // Five failed tries use up what the drive allows before POST begins.
  for (int Try = 0; Try < 5; ++Try)
    mDrive->Unlock(mDrive, false, "NO");
  RunPost();
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("Power-off the system and then power it on to unlock the drive"));
  rig::Type(u"\r");
  EXPECT_TRUE(rig::RunUntil(rig::Finished));
}

TEST_F(DrivePasswords, QuestionsSetCheckAndClearAndReportARefusal) {
  PowerOn(nullptr);
  RunPost();
  OpenDrivePage();
  EXPECT_EQ(HandleDrivePasswordQuestion(SETUP_CONTROL_RECORD(), u"x"), EFI_UNSUPPORTED);
  EXPECT_EQ(ApplyDrivePasswordValue(mUser, nullptr), EFI_UNSUPPORTED);

  // Of 40 typed characters 32 are kept, in upper case, as the unlock with 32 times 'A' shows.
  EXPECT_EQ(HandleDrivePasswordQuestion(mUser, std::u16string(40, u'a').c_str()), EFI_SUCCESS);
  EXPECT_EQ(mDrive->Unlock(mDrive, false, std::string(32, 'A').c_str()), EFI_SUCCESS);
  OpenDrivePage();
  // Null text only asks whether a password is set: the user password now is, the master password
  // is not.
  EXPECT_EQ(ApplyDrivePasswordValue(mUser, nullptr), EFI_SUCCESS);
  EXPECT_EQ(ApplyDrivePasswordValue(mUser, u"wrong"), EFI_UNSUPPORTED);
  EXPECT_EQ(ApplyDrivePasswordValue(mMaster, nullptr), EFI_UNSUPPORTED);
  EXPECT_FALSE(gVariablesChanged);

  // Empty text clears the password, after which the record no longer reports security as enabled.
  EXPECT_EQ(HandleDrivePasswordQuestion(mUser, u""), EFI_SUCCESS);
  EXPECT_FALSE(GetDriveRecord(0)->Reports(kDriveSecurityEnabled));
  FreezeSecurityDrives();
  EXPECT_EQ(HandleDrivePasswordQuestion(mUser, u"late"), EFI_DEVICE_ERROR);
}

}  // namespace
