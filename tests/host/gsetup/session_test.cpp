// Entering and leaving the graphical setup, on well and poorly equipped machines.
#include <gmock/gmock.h>

#include "engine/boot/boot_menu.h"
#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/support/system_tables.h"
#include "forms/actions/setup_actions.h"
#include "gsetup/session/hand_off.h"
#include "platform/protocols/engine_settings.h"
#include "platform/protocols/image.h"
#include "platform/protocols/pointer_device.h"
#include "tests/host/rig/whole_setup.h"
#include "toolkit/core/element.h"
#include "toolkit/text/fonts.h"

extern "C" size_t __sanitizer_get_current_allocated_bytes();

namespace {

TEST(SetupSession, FiftyRunsLeaveNothingBehind) {
  rig::AddBootOption(1, u"Disk");
  rig::WholeSetup Setup;
  const auto Visit = [&] {
    Setup.Enter();
    Setup.Open({"Boot", "Boot Configuration"});
    rig::PressKey(SCAN_F1);
    Setup.Leave();
    ASSERT_TRUE(rig::Finished());
    rig::InstallLog() = {};
  };
  Visit();
  Visit();
  const UINTN Pool = rig::PoolBytesInUse();
  const UINTN Events = rig::OpenEventCount();
  const size_t Heap = __sanitizer_get_current_allocated_bytes();
  for (int Run = 2; Run < 50; ++Run)
    Visit();
  EXPECT_EQ(rig::PoolBytesInUse(), Pool);
  EXPECT_EQ(rig::OpenEventCount(), Events);
  // On the firmware the heap is the pool too. The rig's own logs grow a little.
  EXPECT_LT(__sanitizer_get_current_allocated_bytes(), Heap + 48 * 1024);
}

TEST(SetupSession, ReopensOnTheSubPageWhereItWasLeft) {
  rig::WholeSetup Setup;
  Setup.Enter();
  Setup.Open({"Advanced", "USB Configuration"});
  Setup.Leave();
  Setup.Enter();
  EXPECT_TRUE(Setup.Shows("Advanced \\ USB Configuration"));
}

// The utility hands the screen back to the frame, and a second setup in the same boot builds on what the first left.
TEST(SetupSession, ComesBackFromTheUpdateUtilityAndOpensAgainInTheSameBoot) {
  rig::WholeSetup Setup;
  for (int Visit = 0; Visit < 2; ++Visit) {
    Setup.Enter();
    Setup.Open({"Tool", "Firmware Update Utility"});
    ASSERT_TRUE(Setup.Shows("Please select the BIOS update method.")) << Visit;
    rig::PressKey(SCAN_ESC);
    rig::PressKey(SCAN_ESC);
    Setup.Settle();
    Setup.Click("Yes");
    EXPECT_TRUE(Setup.Shows("Launch EFI Shell from a Drive")) << Visit;
    Setup.Open({"Advanced"});
    EXPECT_TRUE(Setup.Shows("USB Configuration")) << Visit;
    Setup.Leave();
    ASSERT_TRUE(rig::Finished());
  }
}

TEST(SetupSession, PostScreenDialogsAreGraphicalOnlyInside) {
  rig::WholeSetup Setup;
  const POST_SCREEN_PROTOCOL& Protocol = *LocateProtocol<POST_SCREEN_PROTOCOL>();
  const POST_SCREEN_PROTOCOL Before = Protocol;
  Setup.Enter();
  EXPECT_NE(Protocol.ShowMessageDialog, Before.ShowMessageDialog);
  EXPECT_NE(Protocol.ShowMenuDialog, Before.ShowMenuDialog);
  EXPECT_NE(Protocol.ShowProgressDialog, Before.ShowProgressDialog);
  EXPECT_EQ(gPostPhase, POST_PHASE::GraphicalSetup);
  Setup.Leave();
  EXPECT_EQ(std::memcmp(&Protocol, &Before, sizeof(Before)), 0);
  EXPECT_THAT(rig::DisplayPixels(), testing::Each(0));
  EXPECT_FALSE(rig::RequestedReset());
}

TEST(SetupSession, ResetGoesThroughThePortWhenAFullOneIsArmed) {
  rig::WholeSetup Setup;
  Setup.Enter();
  rig::SetRegister(rig::Space::Port, 0xCF9, 0x08);
  gResetRequired = true;
  Setup.Leave();
  EXPECT_EQ(rig::Register(rig::Space::Port, 0xCF9), 0x0EU);
  EXPECT_FALSE(rig::RequestedReset());
}

TEST(SetupSession, TakesTheFirstWideEnoughModeOrElseScales) {
  const struct {
    std::vector<rig::RESOLUTION> Modes;
    int Width;
    int Height;
  } kCases[] = {
      {{{800, 600}, {1024, 600}, {1024, 768}}, 1024, 600},
      {{{1920, 1080}, {800, 600}}, 1920, 1080},
      {{{800, 600}}, 800, 600},
  };
  rig::WholeSetup Setup;
  for (const auto& Case : kCases) {
    rig::SetDisplayModes(Case.Modes);
    Setup.Enter();
    rig::SaveScreenshot("advanced-" + std::to_string(Case.Width));
    EXPECT_EQ(rig::DisplaySize().Height, UINT32(Case.Height));
    EXPECT_NEAR(Setup.Find("Hardware Monitor")->GetAbsX(), 882 * Case.Width / 1024, 2);
    EXPECT_NEAR(Setup.Find("Copyright")->GetAbsY(), 742 * Case.Height / 768, 2);
    Setup.Leave();
  }
}

// The power-on screen has another mode than the one that the setup switches to, and the texts scale with the height.
TEST(SetupSession, GlyphsDrawnAheadAreThoseOfTheScreenThatOpens) {
  rig::SetDisplayModes({{800, 480}, {1024, 600}});
  rig::WholeSetup Setup;
  ReadSetupFilesAhead();
  int Steps = 1;
  while (DrawSetupGlyphsAhead())
    ++Steps;
  EXPECT_EQ(Steps, 4);
  EXPECT_FALSE(DrawSetupGlyphsAhead());
  const size_t Ahead = SelectTypeface()->RasterisedGlyphCount();
  EXPECT_GE(Ahead, 2 * 95u);

  Setup.Enter();
  ASSERT_EQ(rig::DisplaySize().Height, 600u);
  // Without the glyphs drawn ahead, or with those of another size, the screen draws well over a hundred.
  EXPECT_LT(SelectTypeface()->RasterisedGlyphCount() - Ahead, 60u);
  Setup.Leave();
}

TEST(SetupSession, RunsWithoutPicturesButNotWithoutAPointer) {
  rig::WholeSetup Setup;
  rig::RemoveProtocol(IMAGE_PACKAGE_PROTOCOL::kGuid);
  Setup.Enter();
  EXPECT_TRUE(Setup.Shows("System Language"));
  Setup.Leave();

  rig::RemoveProtocol(POINTER_DEVICE_PROTOCOL::kGuid);
  EXPECT_EQ(EnterGraphicalSetup(), EFI_NOT_FOUND);
}

TEST(SetupSession, PowerOnMenuChoosesADeviceOrEntersSetup) {
  std::vector<int> Booted;
  rig::AddBootOption(1, u"First Disk", [&] { Booted.push_back(1); });
  rig::AddBootOption(2, u"Second Disk", [&] { Booted.push_back(2); });
  rig::WholeSetup Setup;
  Setup.Enter();
  Setup.Leave();
  const auto OpenMenu = [&] {
    gPostPhase = POST_PHASE::BootMenu;
    Setup.Enter(EnterGraphicalSetup);
    ASSERT_TRUE(Setup.Shows("Please select boot device:"));
  };

  OpenMenu();
  Setup.Click("Enter Setup");
  EXPECT_TRUE(Setup.Shows("System Language"));
  EXPECT_THAT(Booted, testing::IsEmpty());
  Setup.Leave();

  OpenMenu();
  Setup.Click("Second Disk");
  EXPECT_EQ(gBootMenuChoice, 1);
}

// Whatever asks for these boot modes may have run after the machine was handed over, so the utility that they open
// waits for the setup password as setup does.
class BootModeUtility : public testing::TestWithParam<std::pair<BOOT_MODE, const char*>> {};

TEST_P(BootModeUtility, OpensOnlyAfterTheSetupPassword) {
  const auto [Mode, Shown] = GetParam();
  const ENGINE_SETTINGS Stored = {.AdministratorPassword = u"ADMIN"};
  rig::PutVariable(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid, BytesOf(Stored), kStoredBootVariable);
  struct {
    EFI_HOB_GENERIC_HEADER First = {HOB_TYPE::Handoff, 16};
    UINT32 Version = 9;
    BOOT_MODE Mode;
    EFI_HOB_GENERIC_HEADER End = {HOB_TYPE::EndOfList, 8};
  } static List;
  List.Mode = Mode;
  gBS->InstallConfigurationTable(&kHobListGuid, &List);
  rig::WholeSetup Setup;

  rig::Start(rig::EnterSetupFromPost);
  ASSERT_TRUE(rig::RunUntil([] { return rig::ConsoleText().find("Enter Password") != std::string::npos; }));
  rig::RunFor(std::chrono::seconds(1));
  EXPECT_FALSE(Setup.Shows(Shown));
  rig::Type(u"admin\r");
  ASSERT_TRUE(rig::RunUntil([&, Shown = Shown] { return Setup.Shows(Shown); }));
}

INSTANTIATE_TEST_SUITE_P(Modes, BootModeUtility,
                         testing::Values(std::pair{BOOT_MODE::FlashUpdate, "Update failed"},
                                         std::pair{BOOT_MODE::Recovery, "The last BIOS update did not finish."}),
                         [](const auto& Info) {
                           return Info.param.first == BOOT_MODE::Recovery ? "Recovery" : "FlashUpdate";
                         });

TEST(HandOff, FindsTheUpdateCapsuleOnlyWithinItsBlock) {
  constexpr EFI_GUID kOuter = "AD133C7A-814B-5743-BDBE-A3B44DC01C53"_guid;
  constexpr EFI_GUID kInner = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;
  struct HEADER {
    EFI_GUID Guid;
    UINT32 HeaderSize, Flags, ImageSize;
  };
  const struct {
    const char* Name;
    std::vector<HEADER> Capsule;
    UINTN Found;
  } kCases[] = {
      {"bare", {{kInner, 28, 0, 56}, {}}, 56},
      {"wrapped", {{kOuter, 28, 0, 56}, {kInner, 28, 0, 28}}, 28},
      {"image too long", {{kInner, 28, 0, 29}}, 0},
      {"outer header too long", {{kOuter, 0x1000, 0, 28}}, 0},
      {"nothing after the outer header", {{kOuter, 28, 0, 28}}, 0},
  };
  for (const auto& Case : kCases) {
    const ByteSpan Bytes = BytesOfElements(Case.Capsule);
    struct {
      EFI_HOB_GENERIC_HEADER First = {HOB_TYPE::Handoff, 16};
      UINT32 Version = 9, Mode = 18;
      EFI_HOB_UEFI_CAPSULE Capsule;
      EFI_HOB_GENERIC_HEADER End = {HOB_TYPE::EndOfList, 8};
    } List;
    List.Capsule = {{HOB_TYPE::UefiCapsule, 24}, reinterpret_cast<UINT64>(Bytes.data()), Bytes.size()};
    gBS->InstallConfigurationTable(&kHobListGuid, &List);
    EXPECT_EQ(FindFirmwareUpdateCapsule().size(), Case.Found) << Case.Name;
    EXPECT_EQ(GetBootMode(), BOOT_MODE::FlashUpdate);
  }
}

}  // namespace
