// There is no pointer device here, so the graphical setup returns as soon as it is entered.
#include "engine/boot/launch.h"
#include "engine/engine_state.h"
#include "engine/legacy/legacy_groups.h"
#include "engine/support/events.h"
#include "engine/support/status_codes.h"
#include "engine/support/timer_tick.h"
#include "engine/variables/variable_cache.h"
#include "forms/tables/tables.h"
#include "platform/hardware.h"
#include "platform/protocols/cmos_failure.h"
#include "platform/uefi/images.h"
#include "platform/uefi/legacy_bios.h"
#include "platform/uefi/timer.h"
#include "tests/host/engine/engine_fixture.h"
#include "tests/host/engine/fake_override.h"
#include "tests/host/rig/console.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// The options that were started, by BootCurrent, and the runs of setup.
std::vector<std::string> gEvents;
// The value of gPostPhase when setup last signalled its end. It tells a run of the boot menu from
// a run of setup, as both add the same "setup" event.
POST_PHASE gSetupPhase;

// Runs the whole boot flow against options whose images are lambdas. Each image that starts adds
// its number to gEvents, a notification adds "setup", and the tests compare that list with the
// expected order. The flow runs under rig::Start, so a test decides how much time passes and
// presses keys in between.
class BootFlow : public EngineTest {
 protected:
  // kBootsOs halts the processor, so nothing follows it in gEvents. The other two hand control
  // back to the flow, with success or with EFI_LOAD_ERROR.
  enum LOADER { kBootsOs, kReturns, kFails };

  BootFlow() {
    // Both globals outlive a test, so events from the test before would otherwise show up here.
    gEvents.clear();
    gSetupPhase = {};
    // Most tests want to boot at once; those about waiting store their own value afterwards.
    SetTimeout(0);
    // Port 0x64 is the status port of the keyboard controller. Bit 0 set would mean that a key is
    // already waiting at power-on.
    rig::SetRegister(rig::Space::Port, 0x64, 0);
    // The callback has no captures, as it has to convert to a plain function pointer, which is why
    // it reports through globals.
    CreateProtocolNotify(mSetupWatch.Holder(), kAfterSetupGuid, [](EFI_EVENT, void*) {
      gEvents.push_back("setup");
      gSetupPhase = gPostPhase;
    });
  }

  static void SetTimeout(UINT16 Seconds) { PutGlobal(u"Timeout", BytesOf(Seconds)); }

  // LoadStatus is what loading the image yields, while Kind decides what happens once it runs. An
  // image can therefore fail at either stage.
  static rig::Bytes Loader(LOADER Kind, EFI_STATUS LoadStatus = EFI_SUCCESS) {
    const auto Entry = [Kind](EFI_HANDLE Image) {
      const auto* Loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(Image);
      // The length comes from LoadOptionsSize, so the option's data needs no terminator.
      const std::string_view Data(static_cast<const char*>(Loaded->LoadOptions), Loaded->LoadOptionsSize);
      // The event is the number followed directly by the data: option 3 with the data " quiet"
      // gives "3 quiet". A missing BootCurrent would show as 0.
      gEvents.push_back(std::to_string(rig::VariableAs<UINT16>(u"BootCurrent").value_or(0)).append(Data));
      // An attempt takes a tenth of a second of the machine's time, as the argument is in
      // microseconds.
      gBS->Stall(100'000);
      if (Kind == kBootsOs)
        HaltProcessor();
      return Kind == kReturns ? EFI_SUCCESS : EFI_LOAD_ERROR;
    };
    return rig::MakeImage(Entry, LoadStatus);
  }

  // The image is stored on mDisk in a file with the same name as the option's variable, and the
  // option's path leads to that file. Without LOAD_OPTION_ACTIVE in Attributes, the option is left
  // out of the normal boot order.
  void AddOption(UINT16 Number, const rig::Bytes& Image, UINT32 Attributes = LOAD_OPTION_ACTIVE,
                 std::string_view Data = {}) {
    const std::u16string Name = BootOptionVariableName(Number);
    mDisk.AddFile(Name, Image);
    PutGlobal(Name,
              LoadOption(rig::DevicePath::Of(mDisk.Handle()).File(Name), Attributes, u"Option", BytesOfElements(Data)));
  }

  // Starts the flow and lets the given time pass. With 0s the caller drives it on with RunUntil,
  // which suits flows that go round without end.
  void PowerOn(rig::Duration Time = 1s) {
    rig::Start([this] {
      ShowPostScreen();
      // Assigned only if the flow returns. After a loader has halted, mResult still holds its
      // initial EFI_SUCCESS.
      mResult = mPostScreen->RunPostAndBootFlow();
    });
    rig::RunFor(Time);
  }

  // Both passwords are set, so the flow has to ask for one. FakeOverride then answers with Level
  // whatever is typed, and notes the request in Calls.
  void SetPasswordsThatGrant(ACCESS_LEVEL Level) {
    mSettings.UserPassword[0] = mSettings.AdministratorPassword[0] = u'X';
    FakeOverride::Install();
    FakeOverride::Grants = Level;
  }

  rig::Volume& mDisk = rig::Volume::AddSataDisk();
  ScopedEvent mSetupWatch;
  EFI_STATUS mResult = EFI_SUCCESS;
};

TEST_F(BootFlow, WaitsTenSecondsWithoutAStoredTimeout) {
  // A size of 0 deletes the variable, which undoes the SetTimeout(0) of the constructor.
  gRT->SetVariable(u"Timeout", &EFI_GLOBAL_VARIABLE, 0, 0, nullptr);
  AddOption(1, Loader(kBootsOs));
  PowerOn(9s);
  EXPECT_THAT(gEvents, IsEmpty());
  EXPECT_EQ(mPostScreen->GetPostPhase(0, 0, 0, 0), 3u);
  // The clock now stands at 11 seconds, past the default of 10. The default is also written back
  // to the variable, as the last check shows.
  rig::RunFor(2s);
  EXPECT_THAT(gEvents, ElementsAre("1"));
  EXPECT_EQ(rig::VariableAs<UINT16>(u"Timeout"), 10);
}

// BootNext starts option 5 although it is inactive. The order then gives 4, which cannot be
// loaded, 3, which returns, 2, which is skipped as inactive, and 1, which fails. Setup comes after
// the message box, and then the order is tried again from the top, so "3 quiet" appears a second
// time.
TEST_F(BootFlow, TriesBootNextAndThenTheActiveOptionsAndThenSetup) {
  AddOption(1, Loader(kFails));
  AddOption(2, Loader(kBootsOs), 0);
  AddOption(3, Loader(kReturns), LOAD_OPTION_ACTIVE, " quiet");
  AddOption(4, {'n', 'o'});
  AddOption(5, Loader(kReturns), 0);
  PutBootOrder({4, 3, 2, 1});
  PutGlobal(u"BootNext", BytesOf(UINT16{5}));
  PowerOn(0s);
  // Before setup, a box says what did not start and why, and waits for the user.
  ASSERT_TRUE(rig::RunUntil([] { return rig::ConsoleText().find("Boot Failed") != std::string::npos; }));
  EXPECT_THAT(gEvents, ElementsAre("5", "3 quiet", "1"));
  const std::string Box = rig::ConsoleText();
  // Option 4 holds no image, and option 1 fails as it runs. The box breaks its lines.
  EXPECT_THAT(Box, testing::HasSubstr("Option (64MB) could not start: it holds"));
  EXPECT_THAT(Box, testing::HasSubstr("Option (64MB) could not start:"));
  EXPECT_THAT(Box, testing::HasSubstr("EFI_LOAD_ERROR."));
  EXPECT_THAT(Box, testing::Not(testing::HasSubstr("Secure Boot")));
  // Enter closes the box; until then the flow goes no further and setup is not entered.
  rig::PressKey(SCAN_NULL, CHAR_CARRIAGE_RETURN);
  ASSERT_TRUE(rig::RunUntil([] { return gEvents.size() >= 5; }));
  // Only the first five events are compared, because the rounds go on and more may have arrived.
  EXPECT_THAT(std::vector(gEvents.begin(), gEvents.begin() + 5), ElementsAre("5", "3 quiet", "1", "setup", "3 quiet"));
  EXPECT_FALSE(rig::FindVariable(u"BootNext"));
  // Option 4 accounts for the load error and option 1 for the failure while running. 0x80000002 is
  // an error code of major severity.
  for (const UINT32 Error : {kErrorBootOptionLoad, kErrorBootOptionFailed})
    EXPECT_THAT(rig::StatusReports(), testing::Contains(rig::STATUS_REPORT{0x80000002, Error}));
}

TEST_F(BootFlow, IgnoresABootNextOfTheWrongSize) {
  AddOption(1, Loader(kBootsOs));
  AddOption(2, Loader(kBootsOs));
  // BootNext must be two bytes long. This one has four, so it is neither followed nor deleted.
  PutGlobal(u"BootNext", BytesOf(UINT32{2}));
  PowerOn();
  EXPECT_THAT(gEvents, ElementsAre("1"));
  EXPECT_TRUE(rig::FindVariable(u"BootNext"));
}

// Option 1 returns and so passes through all the milestones of an attempt. Option 2 halts inside
// its image, so the list ends with a second kBeforeImageStartGuid that has no return after it.
TEST_F(BootFlow, SignalsItsMilestonesInOrder) {
  const std::vector Expected = {
      kBeforeCmosCheckGuid,  kBeforeTimeoutGuid,    kAfterTimeoutGuid,          kAfterSetupGuid,
      kBeforeImageStartGuid, kAfterImageReturnGuid, kAfterFirstBootAttemptGuid, kBeforeImageStartGuid};
  AddOption(1, Loader(kReturns));
  AddOption(2, Loader(kBootsOs));
  rig::QueueKey(SCAN_DELETE);
  PowerOn();
  std::vector<EFI_GUID> Seen = rig::InstallLog();
  // The log holds other protocols too. Only the milestones are kept, with their order and
  // repetitions.
  std::erase_if(Seen, [&](const EFI_GUID& Guid) { return std::count(Expected.begin(), Expected.end(), Guid) == 0; });
  EXPECT_EQ(Seen, Expected);
}

// An empty SetupPhase stands for the value that the fixture resets gSetupPhase to, so it says that
// setup was not entered.
struct HOT_KEY_CASE {
  EFI_INPUT_KEY Key;
  UINT32 ShiftState;
  std::vector<std::string> Events;
  POST_PHASE SetupPhase = {};
};

class HotKey : public BootFlow, public testing::WithParamInterface<HOT_KEY_CASE> {};

TEST_P(HotKey, EndsAnEndlessTimeout) {
  // 0xFFFF waits without end, so whatever happens after PowerOn is the work of the key.
  SetTimeout(0xFFFF);
  AddOption(1, Loader(kBootsOs));
  AddOption(2, Loader(kBootsOs));
  // F2 is also assigned to option 1 here, yet the flow still opens setup first.
  PutGlobal(u"Key0000", KeyOption(1, kOneKey).U16(SCAN_F2).U16(0).Span());
  // Bit 10 asks for Alt, and the right Alt key alone satisfies it. A plain b matches nothing and
  // the wait goes on.
  PutGlobal(u"Key0001", KeyOption(2, kOneKey | 1 << 10).U16(0).U16('b').Span());
  PowerOn();
  rig::PressKey(GetParam().Key.ScanCode, GetParam().Key.UnicodeChar, GetParam().ShiftState);
  rig::RunFor(1s);
  EXPECT_EQ(gEvents, GetParam().Events);
  EXPECT_EQ(gSetupPhase, GetParam().SetupPhase);
}

// After setup or the boot menu the flow goes on to boot option 1. The last two rows show that a
// missing or an extra modifier makes the key count for nothing.
INSTANTIATE_TEST_SUITE_P(Keys, HotKey,
                         testing::Values(HOT_KEY_CASE{{SCAN_DELETE}, 0, {"setup", "1"}, POST_PHASE::Setup},
                                         HOT_KEY_CASE{{SCAN_F2}, 0, {"setup", "1"}, POST_PHASE::Setup},
                                         HOT_KEY_CASE{{0, u'.'}, 0, {"setup", "1"}, POST_PHASE::Setup},
                                         HOT_KEY_CASE{{SCAN_F8}, 0, {"setup", "1"}, POST_PHASE::BootMenu},
                                         HOT_KEY_CASE{{0, u'b'}, EFI_RIGHT_ALT_PRESSED, {"2"}},
                                         HOT_KEY_CASE{{0, u'b'}, 0, {}},
                                         HOT_KEY_CASE{{SCAN_DELETE}, EFI_LEFT_CONTROL_PRESSED, {}}));

TEST_F(BootFlow, TheOperatingSystemCanAskForSetup) {
  SetTimeout(0xFFFF);
  AddOption(1, Loader(kBootsOs));
  // 5 is bit 0, the request for setup, together with bit 2. Only the request is used up, so 4
  // remains. It also ends the endless timeout without a key.
  PutGlobal(u"OsIndications", BytesOf(UINT64{5}));
  PowerOn();
  EXPECT_THAT(gEvents, ElementsAre("setup", "1"));
  EXPECT_EQ(GetPageRecord(gStartPageIndex)->FormId, 0x2714);
  EXPECT_EQ(rig::VariableAs<UINT64>(u"OsIndications"), 4u);
}

TEST_F(BootFlow, AFirstBootGoesOnWithAFreshCache) {
  AddOption(1, Loader(kBootsOs));
  rig::AddSetupData();
  // The engine's own entry point runs here in place of ShowPostScreen, and the flow is then
  // reached through the protocol it has installed.
  SetupEngineEntry(gImageHandle, gST);
  rig::Start([] { LocateProtocol<POST_SCREEN_PROTOCOL>()->RunPostAndBootFlow(); });
  rig::RunFor(1s);
  EXPECT_THAT(gEvents, ElementsAre("1"));
  EXPECT_EQ(gVariableCache.at(kEngineSettingsVariableIndex).size(), sizeof(ENGINE_SETTINGS));
}

// The Delete key leads to the password prompt, but user access does not open setup. The flow boots
// instead, and asks for the password just once.
TEST_F(BootFlow, AUserBootsDespiteAskingForSetup) {
  SetPasswordsThatGrant(ACCESS_LEVEL::User);
  AddOption(1, Loader(kBootsOs));
  rig::QueueKey(SCAN_DELETE);
  PowerOn();
  EXPECT_THAT(gEvents, ElementsAre("1"));
  EXPECT_THAT(FakeOverride::Calls, ElementsAre("password"));
}

TEST_F(BootFlow, TheUserPasswordOpensNeitherSetupNorTheBootMenuAndSaysSo) {
  SetTimeout(0xFFFF);
  SetPasswordsThatGrant(ACCESS_LEVEL::User);
  AddOption(1, Loader(kBootsOs));
  PowerOn();
  // Both keys are refused, and neither ends the endless wait, so option 1 is not started either.
  for (const UINT16 Key : {SCAN_DELETE, SCAN_F8})
    rig::PressKey(Key);
  rig::RunFor(1s);
  EXPECT_THAT(gEvents, IsEmpty());
  EXPECT_THAT(rig::ConsoleText(), testing::HasSubstr("Setup and the boot menu need the administrator password."));
}

TEST_F(BootFlow, AKeyboardThatArrivesLateDoesNotSkipThePassword) {
  SetPasswordsThatGrant(ACCESS_LEVEL::None);
  AddOption(1, Loader(kBootsOs));
  // The screen is shown while there is no console input at all. The keyboard returns before the
  // flow starts, and the password has to be asked for then.
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* Keyboard = std::exchange(gST->ConIn, nullptr);
  ShowPostScreen();
  gST->ConIn = Keyboard;
  rig::Start([this] { mPostScreen->RunPostAndBootFlow(); });
  // No access is granted, so neither Enter may lead to a boot.
  rig::Type(u"\r\r");
  EXPECT_THAT(FakeOverride::Calls, ElementsAre("password"));
  EXPECT_THAT(gEvents, IsEmpty());
}

// The only option is inactive and a user may not enter setup, so the first round has nothing to
// do. BootNext is written while the flow waits, and is noticed only in the round that the key
// press begins.
TEST_F(BootFlow, ARoundThatDoesNothingWaitsForAKey) {
  SetPasswordsThatGrant(ACCESS_LEVEL::User);
  AddOption(1, Loader(kBootsOs), 0);
  PowerOn();
  PutGlobal(u"BootNext", BytesOf(UINT16{1}));
  rig::RunFor(5s);
  EXPECT_THAT(gEvents, IsEmpty());
  rig::Type(u" ");
  EXPECT_THAT(gEvents, ElementsAre("1"));
}

TEST_F(BootFlow, ASetupOnlyFlowNeverBoots) {
  WriteStoredBootFlow(BOOT_FLOW::SetupOnly);
  AddOption(1, Loader(kBootsOs));
  PowerOn();
  // One run of setup comes from power-on and one from each blank, which makes three.
  rig::Type(u"  ");
  EXPECT_THAT(gEvents, ElementsAre("setup", "setup", "setup"));
}

// The message appears once for power-on and once for the blank. The first round is over within a
// second although Timeout is 30, so the resume did not wait.
TEST_F(BootFlow, AResumeDoesNotWaitAndSaysWhenThereIsNothingToBoot) {
  SetTimeout(30);
  rig::PutVariable(kTpmBootFlowName, kTpmBootFlowGuid, BytesOf(BOOT_FLOW::Resume));
  PowerOn();
  rig::Type(u" ");
  EXPECT_THAT(rig::ConsoleText(), testing::StartsWith("No option to boot to.\n\nNo option to boot to.\n\n\n"));
  EXPECT_THAT(gEvents, IsEmpty());
  rig::PressKey(SCAN_F2);
  EXPECT_THAT(gEvents, ElementsAre("setup"));
}

// Prepares a stored DirectBoot flow with a platform that always reports EFI_NO_MEDIA. Timeout is
// 30, so a test that finishes in a second also shows that there was no wait.
class DirectBoot : public BootFlow {
 protected:
  DirectBoot() {
    static DIRECT_BOOT_PROTOCOL Platform = {[] { return gEvents.push_back("platform"), EFI_NO_MEDIA; }};
    rig::Install(&Platform);
    SetTimeout(30);
    WriteStoredBootFlow(BOOT_FLOW::DirectBoot);
    AddOption(1, Loader(kBootsOs));
    AddOption(2, Loader(kBootsOs));
    PutBootOrder({2, 1});
  }

  // Runs after each test body, while the members of BootFlow still exist. A direct boot counts for
  // one start only: the stored flow must be back to Normal and the flow must have returned.
  ~DirectBoot() override {
    EXPECT_TRUE(rig::Finished());
    EXPECT_EQ(ReadStoredBootFlow(), BOOT_FLOW::Normal);
    EXPECT_EQ(gFlowDepth, 0u);
  }
};

TEST_F(DirectBoot, LeavesOneAttemptToThePlatform) {
  PowerOn();
  // A single event, so neither option 1 nor setup follows the failed attempt, and the platform's
  // status goes back to the caller.
  EXPECT_THAT(gEvents, ElementsAre("platform"));
  EXPECT_EQ(mResult, EFI_NO_MEDIA);
  EXPECT_THAT(ReadBootOrder(), ElementsAre(2, 1));
}

TEST_F(BootFlow, ADirectBootWithNothingToTryHandsEachVolumeToThePlatform) {
  static DIRECT_BOOT_PROTOCOL Platform = {[] {
    gEvents.push_back("platform");
    gBS->Stall(100'000);
    return EFI_NO_MEDIA;
  }};
  rig::Install(&Platform);
  ScopedEvent ShellWatch;
  CreateProtocolNotify(ShellWatch.Holder(), kBeforeShellBootGuid,
                       [](EFI_EVENT, void*) { gEvents.push_back("before the shell"); });
  WriteStoredBootFlow(BOOT_FLOW::DirectBoot);
  rig::Volume::AddUsbStick();
  PowerOn(0s);
  ASSERT_TRUE(rig::RunUntil([] { return gEvents.size() >= 5; }));
  // The first two calls are for the two volumes, the SATA disk and the stick. The third follows
  // the signal for the shell, and setup comes when that fails as well.
  EXPECT_THAT(std::vector(gEvents.begin(), gEvents.begin() + 5),
              ElementsAre("platform", "platform", "before the shell", "platform", "setup"));
}

// At first the held key shows only in the controller's status port. The direct boot is dropped
// with EFI_UNSUPPORTED before the platform is called.
TEST_F(DirectBoot, IsGivenUpForAHeldKey) {
  rig::SetRegister(rig::Space::Port, 0x64, 1);
  PowerOn(500ms);
  rig::QueueKey(SCAN_DELETE);  // held from power-on, read as soon as the keyboard is
  rig::RunFor(1s);
  EXPECT_THAT(gEvents, IsEmpty());
  EXPECT_EQ(mResult, EFI_UNSUPPORTED);
}

// Option 1 calls the flow again from within its image. The inner call runs setup and returns, so
// the outer one goes on to option 2. The depth stays at 1 because the outer flow is still inside
// that halted loader.
TEST_F(BootFlow, ANestedCallOnlyRunsSetup) {
  AddOption(1, rig::MakeImage([this](EFI_HANDLE) { return mPostScreen->RunPostAndBootFlow(); }));
  AddOption(2, Loader(kBootsOs));
  PowerOn();
  EXPECT_THAT(gEvents, ElementsAre("setup", "2"));
  EXPECT_EQ(gFlowDepth, 1u);
}

TEST_F(BootFlow, ThePlatformsFailurePromptCanLeadToSetup) {
  // Ask answers 1, which leads to setup. SettingsLost is set only by RunChecks, so the checks must
  // run before the flow looks at it.
  static CMOS_FAIL_PROMPT_PROTOCOL Prompt = {.Ask = [](UINT8* Answer) { return *Answer = 1, EFI_SUCCESS; },
                                             .RunChecks = [] { Prompt.SettingsLost = 1; }};
  static CMOS_FAIL_CHECK_PROTOCOL Check = {[](auto*) { return EFI_SUCCESS; }};
  rig::Install(&Check, rig::Install(&Prompt));
  // Only the second byte is cleared once the failure has been dealt with; the 7 must survive.
  rig::PutVariable(CMOS_FAIL_FLAG::kName, CMOS_FAIL_FLAG::kGuid, rig::Bytes{7, 1});
  AddOption(1, Loader(kBootsOs));
  PowerOn();
  EXPECT_THAT(gEvents, ElementsAre("setup", "1"));
  EXPECT_THAT(rig::VariableData(CMOS_FAIL_FLAG::kName, CMOS_FAIL_FLAG::kGuid), ElementsAre(7, 0));
}

TEST_F(BootFlow, AnUntrustedImageIsReportedAndUnloadedAndTheStickBootsItsDefaultFile) {
  FakeOverride::Install();
  // A security violation leaves the image loaded, so the flow has to unload it. The count of 1 at
  // the end is the loader from the stick.
  AddOption(1, Loader(kBootsOs, EFI_SECURITY_VIOLATION));
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  Stick.AddFile(kDefaultBootFile, Loader(kBootsOs));
  // The path names the volume and no file, so kDefaultBootFile is started.
  PutGlobal(u"Boot0002", LoadOption(rig::DevicePath::Of(Stick.Handle())));
  PowerOn();
  EXPECT_THAT(FakeOverride::Calls, ElementsAre("Secure Boot Violation"));
  EXPECT_THAT(gEvents, ElementsAre("2"));
  EXPECT_EQ(rig::LoadedImageCount(), 1u);
}

// The console modes that were set, and whether the screen was blank just after a shell came.
std::vector<UINTN> gConsoleModes;
bool gBlankForTheShell;

// Imitates the arrival of a shell by installing its protocol on a new handle. The interface is
// only a non-null address.
EFI_STATUS StartShell(const EFI_GUID& Protocol) {
  static UINT8 Shell;
  EFI_HANDLE Handle = nullptr;
  return InstallProtocol(Handle, &Shell, Protocol);
}

TEST_F(BootFlow, AShellThatABootOptionStartsGetsACleanConsole) {
  static constexpr EFI_GUID kShell = "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid;
  static constexpr EFI_GUID kOlderShell = "47C7B223-C42A-11D2-8E57-00A0C969723B"_guid;
  // Static, so that the lambda without captures can still call the original function.
  static const auto SetMode = gST->ConOut->SetMode;
  gST->ConOut->SetMode = [](EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* This, UINTN Mode) {
    gConsoleModes.push_back(Mode);
    return SetMode(This, Mode);
  };
  AddOption(1, rig::MakeImage([](EFI_HANDLE) {
              auto* Screen = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
              EFI_GRAPHICS_OUTPUT_BLT_PIXEL White = {0xFF, 0xFF, 0xFF, 0};
              Screen->Blt(Screen, &White, EfiBltVideoFill, 0, 0, 0, 0, 64, 64, 0);
              gST->ConOut->OutputString(gST->ConOut, u"loader");
              // Forgets the modes set before this point, so only those that the shells cause are
              // compared.
              gConsoleModes.clear();
              StartShell(kShell);
              const std::vector<UINT32> Pixels = rig::DisplayPixels();
              gBlankForTheShell = rig::ConsoleText().find("loader") == std::string::npos &&
                                  std::all_of(Pixels.begin(), Pixels.end(), [](UINT32 Pixel) { return Pixel == 0; });
              // The second shell adds no further mode change: the list holds a single 3 after
              // both.
              StartShell(kOlderShell);
              HaltProcessor();
              return EFI_SUCCESS;
            }));
  PowerOn();
  EXPECT_TRUE(gBlankForTheShell);
  EXPECT_THAT(gConsoleModes, ElementsAre(3));
}

// The floppy entry 0xFF00 marks its device as disabled, so option 1 never reaches LegacyBoot and
// "legacy 2" is the first event. Each length of 4 counts its own two bytes and one two-byte entry.
TEST_F(BootFlow, ALegacyOptionWhoseFirstDeviceIsDisabledIsPassedOver) {
  static BBS_TABLE Devices[3] = {};
  static EFI_LEGACY_BIOS_PROTOCOL Bios = {
      .LegacyBoot =
          [](EFI_LEGACY_BIOS_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL* Path, UINT32, const void*) {
            gEvents.push_back("legacy " + std::to_string(Path->As<BBS_BBS_DEVICE_PATH>()->DeviceType));
            gBS->Stall(100'000);
            return EFI_NOT_FOUND;
          },
      .GetBbsInfo =
          [](EFI_LEGACY_BIOS_PROTOCOL*, UINT16* HddCount, HDD_INFO** Hdds, UINT16* BbsCount, BBS_TABLE** Table) {
            *HddCount = 0;
            *Hdds = nullptr;
            *BbsCount = std::size(Devices);
            *Table = Devices;
            return EFI_SUCCESS;
          },
  };
  rig::Install(&Bios);
  for (const UINT16 Type : {1, 2}) {
    PutGlobal(BootOptionVariableName(Type),
              LoadOption(rig::DevicePath().Node(BBS_BBS_DEVICE_PATH{.DeviceType = Type})));
  }
  PutBootOrder({1, 2});
  // Type, length, entries: the floppy drive's only device is disabled, the hard disk's is not.
  rig::PutVariable(kLegacyDevOrderName, kLegacyDevOrderGuid,
                   ByteWriter().U32(1).U16(4).U16(0xFF00).U32(2).U16(4).U16(1).Span());
  PowerOn(0s);
  ASSERT_TRUE(rig::RunUntil([] { return rig::ConsoleText().find("could not start") != std::string::npos; }));
  rig::PressKey(SCAN_NULL, CHAR_CARRIAGE_RETURN);
  ASSERT_TRUE(rig::RunUntil([] { return gEvents.size() >= 2; }));
  EXPECT_THAT(std::vector(gEvents.begin(), gEvents.begin() + 2), ElementsAre("legacy 2", "setup"));
}

// The caller runs at TPL_CALLBACK, but the image sees TPL_APPLICATION and one marker handle.
// Afterwards the level, the phase, the marker and BootCurrent are as they were before.
TEST_F(BootFlow, AMenuEntryIsLaunchedAtApplicationLevelAndLeavesNoTrace) {
  AddOption(1, rig::MakeImage([](EFI_HANDLE) {
              EXPECT_EQ(DropToApplicationTpl(), TPL_APPLICATION);
              EXPECT_EQ(HandleList(kBootMenuMarkerGuid).size(), 1u);
              return EFI_WARN_WRITE_FAILURE;
            }));
  ShowPostScreen();
  EnumerateBootVariables();
  gBS->RaiseTPL(TPL_CALLBACK);
  EXPECT_EQ(LaunchBootMenuEntry(0), EFI_WARN_WRITE_FAILURE);
  EXPECT_EQ(DropToApplicationTpl(), TPL_CALLBACK);
  // There is one entry, so index 1 is past the end.
  EXPECT_EQ(LaunchBootMenuEntry(1), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(gPostPhase, POST_PHASE::TextPostScreen);
  EXPECT_TRUE(HandleList(kBootMenuMarkerGuid).empty());
  EXPECT_FALSE(rig::FindVariable(u"BootCurrent"));
}

}  // namespace

namespace {

// Stands for the period in the timer hardware, in units of 100 ns.
UINT64 gTimerPeriod;
std::vector<UINT64> gStartedWith;  // the period of each start

EFI_TIMER_ARCH_PROTOCOL gTimer = {
    .SetTimerPeriod = [](EFI_TIMER_ARCH_PROTOCOL*, UINT64 Period) { return gTimerPeriod = Period, EFI_SUCCESS; },
    .GetTimerPeriod = [](EFI_TIMER_ARCH_PROTOCOL*, UINT64* Period) { return *Period = gTimerPeriod, EFI_SUCCESS; },
};

// Notes the period at the moment of the start, then fails so that the launch returns and the next
// one can follow.
EFI_STATUS NoteStart() {
  gStartedWith.push_back(gTimerPeriod);
  return EFI_NOT_FOUND;
}

TEST_F(BootFlow, WhatEveryLaunchStartsRunsAtThePlatformsTick) {
  constexpr UINT64 kPlatformPeriod = 100'000;
  static EFI_LEGACY_BIOS_PROTOCOL Bios = {.LegacyBoot = [](auto...) { return NoteStart(); }};
  static DIRECT_BOOT_PROTOCOL Platform = {[] { return NoteStart(); }};
  rig::Install(&Bios);
  rig::Install(&Platform);
  rig::Install(&gTimer);
  AddOption(1, rig::MakeImage([](EFI_HANDLE) { return NoteStart(); }));
  const rig::Bytes Image = rig::DevicePath::Of(mDisk.Handle()).File(BootOptionVariableName(1)).WithEnd();
  const rig::Bytes Legacy = rig::DevicePath().Node(BBS_BBS_DEVICE_PATH{.DeviceType = 2}).WithEnd();
  const struct {
    const char* Name;
    const rig::Bytes& Path;
    BOOT_FLOW Flow;
  } Launches[] = {
      {"image", Image, BOOT_FLOW::Normal},
      {"legacy", Legacy, BOOT_FLOW::Normal},
      {"platform", Image, BOOT_FLOW::DirectBoot},
  };
  ShowPostScreen();
  // This has to come before SETUP_TIMER_SCOPE, which changes the period to the setup's own.
  // 100'000 units are 10 ms.
  gTimerPeriod = kPlatformPeriod;
  const SETUP_TIMER_SCOPE Setup;
  for (const auto& [Name, Path, Flow] : Launches) {
    SCOPED_TRACE(Name);
    gStartedWith.clear();
    // The same image path goes to the loader in the Normal flow and to the platform in the
    // DirectBoot flow.
    gBootFlowValue = Flow;
    LaunchBootOption(reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Path.data()), {}, false);
    EXPECT_THAT(gStartedWith, ElementsAre(kPlatformPeriod));
    // The slower or faster tick is lent to the launched code only; setup gets its own back after
    // each failed start.
    EXPECT_EQ(gTimerPeriod, kSetupTimerPeriod);
  }
  // The flow value is a global, so it must not carry over into later tests.
  gBootFlowValue = BOOT_FLOW::Normal;
}

}  // namespace
