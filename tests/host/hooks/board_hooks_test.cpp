#include "engine/board_hooks/board_hooks.h"

#include <numeric>

#include "build_settings.h"
#include "engine/board_hooks/board_helper.h"
#include "engine/board_hooks/key_databases.h"
#include "engine/boot/launch.h"
#include "engine/hooks/hooks.h"
#include "engine/variables/defaults.h"
#include "forms/actions/setup_actions.h"
#include "platform/protocols/board_post.h"
#include "platform/protocols/drive_controller.h"
#include "platform/protocols/platform_hooks.h"
#include "platform/protocols/secure_boot_state.h"
#include "platform/uefi/signature_list.h"
#include "tests/host/hooks/legacy_bios.h"
#include "tests/host/rig/whole_setup.h"

namespace {

using rig::HARDWARE_ACCESS;
using rig::Space;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> gCalls;

class BoardHooks : public EngineTest {
 protected:
  BoardHooks() { gCalls.clear(); }
};
class BoardHooksInSetup : public testing::Test, protected rig::WholeSetup {};

TEST_F(BoardHooks, WithoutPlatformProtocolsABootTouchesNoHardware) {
  ShowPostScreen();
  rig::HardwareLog().clear();
  for (const HOOK_ID Id : {HOOK_BEFORE_EFI_BOOT, HOOK_AFTER_EFI_BOOT, HOOK_BEFORE_LEGACY_BOOT, HOOK_AFTER_LEGACY_BOOT,
                           HOOK_CHECK_SETUP_PASSWORD, HOOK_DEFAULTS_APPLIED})
    RunHook(Id);
  EXPECT_THAT(rig::HardwareLog(), IsEmpty());
}

TEST_F(BoardHooks, ThePlatformIsCalledInOrderAroundABootAndALegacyBootRemovesTheTableCopy) {
  static UINT8 RootPointer[36] = {'R'};
  static UINT8 Copy[36];
  static LEGACY_TABLE_COPY_PROTOCOL Region = {nullptr, [](const void* Data, UINTN, UINTN Size, void** Address) {
                                                gCalls.push_back("copy " + std::to_string(Size));
                                                if (Address != nullptr)
                                                  *Address = std::memcpy(Copy, Data, Size);
                                                return EFI_SUCCESS;
                                              }};
  static PLATFORM_BOOT_HOOK_PROTOCOL Hook = {[] { gCalls.push_back("before"); }, [] { gCalls.push_back("after"); }};
  static OS_LOADER_POLICY_PROTOCOL Policy = {nullptr, [] {}, []() -> BOOLEAN { return true; },
                                             [](OS_LOADER_POLICY* Record) {
                                               *Record = {1, 0, u"Rescue"};
                                             }};
  rig::Install(&Region);
  rig::Install(&Hook);
  rig::Install(&Policy);
  constexpr EFI_GUID kAcpi = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
  gBS->InstallConfigurationTable(&kAcpi, RootPointer);
  const rig::Bytes Rescue = rig::MakeImage([](EFI_HANDLE) { return gCalls.push_back("rescue"), EFI_SUCCESS; });
  rig::Volume::AddUsbStick().AddFile(u"EFI\\Rescue\\Boot\\bootmgfw.efi", Rescue);
  rig::Volume::AddSataDisk().AddFile(u"EFI\\Rescue\\Boot\\bootmgfw.efi", Rescue);
  rig::AddBootOption(0, u"OS", [] { gCalls.push_back("os"); });
  mSetup.CsmMode = CSM_MODE::Disabled;
  StartEngine();
  EnumerateBootVariables();
  BootOptionByNumber(0);
  EXPECT_THAT(gCalls, ElementsAre("copy 36", "copy 5", "before", "rescue", "os", "after"));
  EXPECT_EQ(Copy[0], 'R');

  constexpr UINT32 kConfiguration = 0xC0010010;
  const auto Msr = [](UINT32 Index, UINT64 Value) { return HARDWARE_ACCESS{Space::Msr, Index, Value, true}; };
  rig::SetRegister(Space::Msr, kConfiguration, 0x100000);
  rig::SetRegister(Space::Msr, 0x26F, 0x0505);
  RunHook(HOOK_BEFORE_LEGACY_BOOT);
  std::erase_if(rig::HardwareLog(), [](auto& Access) { return Access.Where != Space::Msr || !Access.Write; });
  constexpr UINT64 kDram = 0x1818181818181818;
  EXPECT_THAT(rig::HardwareLog(), ElementsAre(Msr(kConfiguration, 0x1C0000), Msr(0x26E, kDram), Msr(0x26F, kDram),
                                              Msr(0x26C, kDram), Msr(0x26D, kDram), Msr(kConfiguration, 0x100000),
                                              Msr(kConfiguration, 0x1C0000), Msr(0x26E, 0), Msr(0x26F, 0x0505),
                                              Msr(0x26C, 0), Msr(0x26D, 0), Msr(kConfiguration, 0x100000)));
  EXPECT_EQ(Copy[0], 0);
}

TEST_F(BoardHooks, BeforeAResetTheCmosFlagIsClearedAndUnlockedDrivesAreToldToLockAgain) {
  static DRIVE_CONTROLLER_DEVICE Devices[] = {{.SataFeatures = 0x40, .SecurityStatus = 0x07},
                                              {.SataFeatures = 0x00, .SecurityStatus = 0x03},
                                              {.SataFeatures = 0x40, .SecurityStatus = 0x03}};
  Devices[0].Link.Next = &Devices[1].Link;
  Devices[1].Link.Next = &Devices[2].Link;
  static DRIVE_CONTROLLER_PROTOCOL Controller = {
      .FirstDevice = &Devices[0].Link, .IssueCommand = [](DRIVE_CONTROLLER_DEVICE* Device, DRIVE_COMMAND Command) {
        const ByteSpan Bytes = BytesOf(Command);
        EXPECT_THAT((std::array{Bytes[12], Bytes[14], Bytes[23]}), ElementsAre(0x90, 6, 0xEF));
        EXPECT_EQ(rig::Register(Space::Port, 0x73), 0xFDu);
        gCalls.push_back(std::to_string(Device - Devices));
        return EFI_SUCCESS;
      }};
  rig::Install(&Controller);
  RunHook(HOOK_BEFORE_RESET);
  EXPECT_THAT(gCalls, ElementsAre("2"));
  EXPECT_EQ(rig::Register(Space::Port, 0x72), 0x84u);
}

TEST_F(BoardHooks, TheDisplayGetsItsNativeModeOrOneOfItsShape) {
  rig::Bytes Block(128);
  Block[24] = 0x02;
  Block[56] = 0x80, Block[58] = 0x71, Block[59] = 0x38, Block[61] = 0x40;  // 1920 x 1080
  EFI_EDID_ACTIVE_PROTOCOL Edid = {128, Block.data()};
  for (EFI_HANDLE Display : HandleList(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid))
    rig::Install(&Edid, Display);
  mSettings.QuietBoot = QUIET_BOOT_MODE::LogoKeptForOs;
  StartEngine();
  const auto WidthChosenFrom = [](std::vector<rig::RESOLUTION> Modes) {
    rig::SetDisplayModes(Modes);
    SetBootDisplayMode();
    return rig::DisplaySize().Width;
  };
  EXPECT_EQ(WidthChosenFrom({{800, 600}, {1920, 1080}, {1600, 900}, {1024, 768}}), 1920u);
  EXPECT_EQ(WidthChosenFrom({{800, 600}, {1280, 720}, {1600, 900}, {1024, 768}}), 1600u);
  EXPECT_EQ(WidthChosenFrom({{800, 600}, {640, 480}}), 800u);
  Edid.SizeOfEdid = 32;
  EXPECT_EQ(WidthChosenFrom({{1920, 1080}, {1024, 768}}), 1024u);
}

TEST_F(BoardHooks, TheBoardPollsKeysAndMayWaiveThePowerOnPassword) {
  static BOARD_SETTINGS_PROTOCOL Settings = {.MaySkipPassword = 1};
  rig::Install(&Settings);
  mSettings.UserPassword[0] = u'A';
  ShowPostScreen();
  const auto* Post = LocateProtocol<BOARD_POST_PROTOCOL>();
  EXPECT_EQ(Post->BoardStopHotKeyPoll(), EFI_SUCCESS);
  EXPECT_EQ(Post->BoardStopHotKeyPoll(), EFI_SUCCESS);
  UINT8 Setup = 0;
  BOOT_FLOW Flow = {};
  rig::QueueKey(SCAN_F8);
  rig::RunFor(std::chrono::seconds(2));
  EXPECT_EQ(rig::QueuedKeyCount(), 1u);
  EXPECT_EQ(Post->BoardPollHotKey(&Setup, &Flow), EFI_SUCCESS);
  EXPECT_EQ(Flow, BOOT_FLOW::BootMenu);

  rig::PutVariable(kCheckUserPasswordName, kCheckUserPasswordGuid, BytesOf(UINT8{1}));
  rig::Start(CheckUserPasswordAtPost);
  EXPECT_TRUE(rig::RunUntil([] { return rig::ConsoleText().find("Enter Password") != std::string::npos; }));
}

TEST_F(BoardHooks, APendingResetIsCarriedOutAtTheLogo) {
  PENDING_RESET_PROTOCOL Reset = {1, EfiResetWarm};
  rig::Install(&Reset);
  StartEngine();
  EXPECT_THROW(RunShowQuietBootLogoHook(), rig::MachineStopped);
  EXPECT_EQ(rig::RequestedReset(), EfiResetWarm);
  EXPECT_EQ(Reset.Pending, 0);
}

rig::Bytes SignatureList(const EFI_GUID& Type, UINT32 Size, UINT32 SignatureSize, UINT8 Fill = 0) {
  rig::Bytes List = ByteWriter().Write(EFI_SIGNATURE_LIST{Type, Size, 0, SignatureSize}).Take();
  List.resize(124, Fill);
  return List;
}

TEST_F(BoardHooks, MalformedSignatureListsAreRefused) {
  UINTN Count = 0;
  EXPECT_EQ(ValidateSignatureList(SignatureList(EFI_CERT_SHA256_GUID, 124, 48), &Count), EFI_SUCCESS);
  EXPECT_EQ(Count, 2u);
  for (const rig::Bytes& Bad : {rig::Bytes(), rig::Bytes(20), SignatureList(EFI_GLOBAL_VARIABLE, 124, 48),
                                SignatureList(EFI_CERT_SHA256_GUID, 125, 48), SignatureList(EFI_CERT_X509_GUID, 44, 16),
                                SignatureList(EFI_CERT_SHA256_GUID, 124, 0)})
    EXPECT_EQ(ValidateSignatureList(Bad), EFI_SECURITY_VIOLATION);
}

TEST_F(BoardHooks, EachKeyDatabaseIsComparedWithItsDefault) {
  static HASH_PROTOCOL Hasher = {
      [](HASH_PROTOCOL*, const EFI_GUID*, UINTN, const UINT8* const* Data, const UINTN* Size, UINT8* Digest) {
        EXPECT_EQ(*Size, 80u);
        const std::string Known = rig::ToUtf8(kFirstKnownCertificate);
        for (UINTN Byte = 0; Byte < 32 && Data[0][79] == 0xEE; ++Byte)
          Digest[Byte] = std::stoi(Known.substr(2 * Byte, 2), nullptr, 16);
        return EFI_SUCCESS;
      }};
  rig::Install(&Hasher);
  StartEngine();
  const rig::Bytes Hashes = SignatureList(EFI_CERT_SHA256_GUID, 124, 48);
  const rig::Bytes Certificate = SignatureList(EFI_CERT_X509_GUID, 124, 96);
  rig::PutVariable(u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID, Hashes);
  PutGlobal(u"dbxDefault", Hashes);
  rig::PutVariable(u"dbr", EFI_IMAGE_SECURITY_DATABASE_GUID, SignatureList(EFI_CERT_X509_GUID, 124, 0x7000));
  rig::PutVariable(u"db", EFI_IMAGE_SECURITY_DATABASE_GUID, ByteWriter().Bytes(Hashes).Bytes(Certificate).Span());
  PutGlobal(u"dbDefault", Certificate);
  PutGlobal(u"KEK", SignatureList(EFI_CERT_X509_GUID, 124, 96, 0xEE));
  RunHook(HOOK_CHANGES_DISCARDED);
  EXPECT_THAT(rig::VariableData(u"SecureVarPresent", kSecureBootSetupGuid), ElementsAre(2, 0, 1, 3, 4, 0));
}

TEST_F(BoardHooksInSetup, EverySaveIsCountedAndResolvesTheCsmChoice) {
  rig::FindVariable(kSetupVariableName, kSetupVariableGuid)->Data[427] = 2;
  rig::PutVariable(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid, rig::Bytes(8));
  Enter();
  const auto Stored = [] { return rig::VariableData(kSetupVariableName, kSetupVariableGuid); };
  Open({"Boot", "Compatibility Support Module"});
  Choose("OS Type", "Other System");
  Choose("Launch CSM", "Auto");
  SaveSetupVariables();
  const rig::Bytes Automatic = Stored();
  EXPECT_THAT(rig::Bytes(&Automatic[432], &Automatic[437]), ElementsAre(0, 5, 5, 2, 5));
  EXPECT_EQ(Automatic[427], 2);
  EXPECT_TRUE(rig::FindVariable(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid));

  Choose("Launch CSM", "Disabled");
  SaveSetupVariables();
  EXPECT_EQ(Stored()[427], 1);
  EXPECT_FALSE(rig::FindVariable(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid));
  EXPECT_EQ(rig::VariableAs<UINT32>(u"SetUpdateCountVar", kUpdateCountGuid), 2u);
}

TEST_F(BoardHooksInSetup, TheDefaultsTakeOverTheTpmsState) {
  alignas(TPM_POLICY_PROTOCOL) static UINT8 Policy[28];
  std::iota(Policy, Policy + 24, 100);
  Policy[24] = 0x16;
  rig::Install(Policy, nullptr, TPM_POLICY_PROTOCOL::kGuid);
  rig::PutVariable(u"PCRBitmap", "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid, BytesOf(UINT32{0x13}));
  Enter();
  const MutableByteSpan Setup = FindCachedVariable(kSetupVariableName, kSetupVariableGuid);
  Setup[40] = 1;
  rig::HardwareLog().clear();
  RunHook(HOOK_DEFAULTS_APPLIED);
  EXPECT_THAT(rig::HardwareLog(), ElementsAre(HARDWARE_ACCESS{Space::Memory, 0xFED40000, 0xFF, false}));
  EXPECT_THAT(rig::Bytes(&Setup[9], &Setup[21]), ElementsAre(104, 109, 110, 111, 0, 112, 113, 108, 103, 1, 114, 119));
  EXPECT_THAT(rig::Bytes(&Setup[25], &Setup[38]), ElementsAre(123, 0, 0, 1, 2, 0, 0, 0x10, 0, 2, 4, 0, 1));
}

}  // namespace
