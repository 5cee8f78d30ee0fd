#include "engine/boot/launch.h"

#include "engine/boot/boot_failure.h"
#include "engine/boot/boot_paths.h"
#include "engine/engine_state.h"
#include "engine/health/driver_health.h"
#include "engine/hooks/hooks.h"
#include "engine/legacy/legacy_order.h"
#include "engine/password/drive_password.h"
#include "engine/post/bgrt.h"
#include "engine/post/post_images.h"
#include "engine/support/events.h"
#include "engine/support/status_codes.h"
#include "engine/support/timer_tick.h"
#include "engine/support/variables.h"
#include "engine/text_screen/text_screen.h"
#include "platform/uefi/files.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/images.h"
#include "platform/uefi/legacy_bios.h"

namespace {

constexpr const CHAR16* kBootCurrentName = u"BootCurrent";
constexpr EFI_GUID kShellProtocols[] = {"47C7B223-C42A-11D2-8E57-00A0C969723B"_guid,
                                        "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid};
constexpr UINTN kShellTextMode = 3;

EFI_EVENT gShellWatch[std::size(kShellProtocols)];

void CloseShellWatch() {
  for (EFI_EVENT& Event : gShellWatch)
    CloseEventAndClear(&Event);
}

// A shell draws no screen of its own, so it is given a clean console.
void OnShellProtocolInstalled(EFI_EVENT, void*) {
  CloseShellWatch();
  ClearBgrtDisplayedFlag();
  ClearGraphicsScreen();
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut) {
    Console->ClearScreen(Console);
    Console->Reset(Console, true);
    Console->SetMode(Console, kShellTextMode);
  }
}

void RegisterShellStartNotify() {
  CloseShellWatch();
  for (UINTN Index = 0; Index < std::size(kShellProtocols); ++Index)
    CreateProtocolNotify(&gShellWatch[Index], kShellProtocols[Index], OnShellProtocolInstalled);
}

bool IsLegacyPath(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  return Path->Is(BBS_DEVICE_PATH, BBS_BBS_DP);
}

void PrepareLegacyBoot() {
  RunHook(HOOK_BEFORE_LEGACY_BOOT);
  RemoveBgrtTable();
}

void PrepareEfiBoot() {
  RunBeforeEfiBootHook();
  if (gImageScreenSize != IMAGE_SIZE() && gImageScreenSize != GetGopResolution())
    SetGopModeForResolution(gImageScreenSize);
  SignalProtocolEvent(kBeforeImageStartGuid);
  RegisterShellStartNotify();
}

EFI_STATUS LetPlatformBoot(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  if (IsLegacyPath(Path))
    PrepareLegacyBoot();
  else
    PrepareEfiBoot();
  const auto* Platform = LocateProtocol<DIRECT_BOOT_PROTOCOL>();
  const PLATFORM_TIMER_SCOPE Timer;
  const EFI_STATUS Status = Platform != nullptr ? Platform->Boot() : EFI_UNSUPPORTED;
  SignalProtocolEvent(kAfterImageReturnGuid);
  return Status;
}

void LeaveGraphicsMode() {
  CONSOLE_SCREEN_MODE Mode = CONSOLE_SCREEN_MODE::Text;
  if (gConsoleControl != nullptr)
    gConsoleControl->GetMode(gConsoleControl, &Mode, nullptr, nullptr);
  if (Mode == CONSOLE_SCREEN_MODE::Graphics) {
    SetConsoleScreenMode(CONSOLE_SCREEN_MODE::Text);
    ClearBgrtDisplayedFlag();
  }
}

EFI_STATUS StartLegacyBios(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  auto* Bios = LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>();
  if (Bios == nullptr)
    return EFI_NOT_FOUND;
  const PLATFORM_TIMER_SCOPE Timer;
  return Bios->LegacyBoot(Bios, Path, 0, nullptr);
}

EFI_STATUS BootLegacy(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  LeaveGraphicsMode();
  PrepareLegacyBoot();
  const EFI_STATUS Status = StartLegacyBios(Path);
  ShowSecurityViolation(Status);
  RunHook(HOOK_AFTER_LEGACY_BOOT);
  SignalProtocolEvent(kAfterImageReturnGuid);
  return Status;
}

EFI_STATUS LoadOrExplain(const EFI_DEVICE_PATH_PROTOCOL* Path, EFI_HANDLE& Image) {
  const EFI_STATUS Status = LoadBootImage(Path, Image);
  ShowBootFailure(Status);
  return Status;
}

// The file system that a path without a file stands for, or null.
EFI_HANDLE FindWholeVolume(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  if (EFI_HANDLE Volume = LoadImageFromUsbClassPath(Path))
    return Volume;
  const EFI_DEVICE_PATH_PROTOCOL* Rest = nullptr;
  EFI_HANDLE Volume = LocateDeviceOnPath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, Path, &Rest);
  return Volume != nullptr && Rest->IsEnd() ? Volume : nullptr;
}

// A read makes the driver notice a medium that was changed.
void TouchMedium(EFI_HANDLE Volume) {
  auto* Blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(Volume);
  if (Blocks == nullptr)
    return;
  if (const PoolBuffer Block(Blocks->Media->BlockSize); Block)
    Blocks->ReadBlocks(Blocks, Blocks->Media->MediaId, 0, Block.size(), Block.data());
}

EFI_STATUS LoadWithFallbacks(const EFI_DEVICE_PATH_PROTOCOL* Path, EFI_HANDLE& Image) {
  const DevicePathPtr Expanded = ExpandHardDriveDevicePath(Path);
  if (Expanded)
    Path = Expanded.get();
  if (!EFI_ERROR(LoadOrExplain(Path, Image)))
    return EFI_SUCCESS;
  if (!EFI_ERROR(CheckDeviceDriverHealth(Path)) && !EFI_ERROR(LoadOrExplain(Path, Image)))
    return EFI_SUCCESS;

  EFI_HANDLE Volume = FindWholeVolume(Path);
  if (Volume == nullptr)
    return EFI_NOT_FOUND;
  const DevicePathPtr DefaultFile = FilePathDevicePath(Volume, kDefaultBootFile);
  TouchMedium(Volume);
  return LoadOrExplain(DefaultFile.get(), Image);
}

EFI_STATUS RunImage(EFI_HANDLE Image, ByteSpan OptionalData) {
  if (gST->ConOut != nullptr)
    gST->ConOut->EnableCursor(gST->ConOut, false);
  if (auto* Loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(Image); Loaded != nullptr && !OptionalData.empty()) {
    Loaded->LoadOptions = OptionalData.data();
    Loaded->LoadOptionsSize = static_cast<UINT32>(OptionalData.size());
  }
  PrepareEfiBoot();
  const PLATFORM_TIMER_SCOPE Timer;
  const EFI_STATUS Status = gBS->StartImage(Image, nullptr, nullptr);
  CloseShellWatch();
  RunHook(HOOK_AFTER_EFI_BOOT);
  SignalProtocolEvent(kAfterImageReturnGuid);
  ClearGraphicsScreen();
  ClearBgrtDisplayedFlag();
  return Status;
}

EFI_STATUS BootEfi(const EFI_DEVICE_PATH_PROTOCOL* Path, ByteSpan OptionalData, bool ReportErrors) {
  const ApplicationTplScope Level;
  const auto Fail = [ReportErrors](UINT32 Code, EFI_STATUS Status) {
    if (ReportErrors)
      ReportStatusCodeValue(kMajorErrorCodeType, Code);
    return Status;
  };

  EFI_HANDLE Image = nullptr;
  if (const EFI_STATUS Status = LoadWithFallbacks(Path, Image); EFI_ERROR(Status))
    return Fail(kErrorBootOptionLoad, Status);
  const EFI_STATUS Status = RunImage(Image, OptionalData);
  if (!EFI_ERROR(Status))
    return Status;
  ClearConsole(kBrightTextAttribute);
  MarkAllRowsDirty();
  return Fail(kErrorBootOptionFailed, Status);
}

// Takes a copy, since what is booted may run setup and change the list.
EFI_STATUS LaunchAsBootCurrent(const BOOT_OPTION_RECORD Option) {
  WriteVariable(kBootCurrentName, EFI_GLOBAL_VARIABLE, kVolatileRuntimeVariable, Option.Number);
  const EFI_STATUS Status = LaunchBootOption(Option.DevicePath(), Option.OptionalData, true);
  DeleteVariable(kBootCurrentName, EFI_GLOBAL_VARIABLE);
  return Status;
}

// PathOnVolume makes the file's path for each handle with the protocol.
template <typename PathMaker>
EFI_STATUS BootFromAnyVolume(const EFI_GUID& Protocol, PathMaker PathOnVolume) {
  EFI_STATUS Status = EFI_UNSUPPORTED;
  for (EFI_HANDLE Volume : HandleList(Protocol)) {
    if (const DevicePathPtr Path = PathOnVolume(Volume))
      Status = LaunchBootOption(Path.get(), {}, false);
    if (!EFI_ERROR(Status))
      break;
  }
  return Status;
}

}  // namespace

EFI_STATUS LaunchBootOption(const EFI_DEVICE_PATH_PROTOCOL* Path, ByteSpan OptionalData, bool ReportErrors) {
  const POST_PHASE Phase = std::exchange(gPostPhase, POST_PHASE::Booting);
  EFI_STATUS Status = SignalEventGroup(kReadyToBootEventGroup);
  if (!EFI_ERROR(Status)) {
    ReportStatusCodeValue(EFI_PROGRESS_CODE, kProgressReadyToBoot);
    FreezeSecurityDrives();
    if (gBootFlowValue == BOOT_FLOW::DirectBoot)
      return LetPlatformBoot(Path);
    SetTextGrid(kMaxTextColumns, kMaxTextRows);
    Status = IsLegacyPath(Path) ? BootLegacy(Path) : BootEfi(Path, OptionalData, ReportErrors);
  }
  gPostPhase = Phase;
  return Status;
}

EFI_STATUS BootOptionByNumber(UINT16 Number, std::span<const UINT16> Order) {
  const BOOT_OPTION_RECORD* Option = FindBootOption(Number);
  if (Option == nullptr)
    return EFI_NOT_FOUND;
  if (gBootFlowValue != BOOT_FLOW::DirectBoot)
    PrioritizeLegacyOptions(*Option, Order);
  return LaunchAsBootCurrent(*Option);
}

EFI_STATUS LaunchBootMenuEntry(UINTN Entry, ENTRY_ORDER Order) {
  RunHook(HOOK_BEFORE_BOOT_OPTION);
  if (gBootOptions.empty())
    return EFI_NOT_FOUND;
  const std::vector<BOOT_MENU_ENTRY> Entries = ListBootMenuEntries(Order);
  if (Entry >= Entries.size())
    return EFI_OUT_OF_RESOURCES;
  const auto& [Option, Member] = Entries[Entry];
  if (Member && EFI_ERROR(PrioritizeLegacyDevice(*Option, *Member)))
    return EFI_UNSUPPORTED;

  EFI_HANDLE Marker = nullptr;
  const bool Marked = !EFI_ERROR(InstallProtocol<void>(Marker, nullptr, kBootMenuMarkerGuid));
  const EFI_STATUS Status = LaunchAsBootCurrent(*Option);
  if (Marked)
    UninstallProtocol<void>(Marker, nullptr, kBootMenuMarkerGuid);
  return Status;
}

EFI_STATUS BootFromFirmwareVolumeFile(const EFI_GUID& File) {
  const MEDIA_FW_VOL_FILEPATH_DEVICE_PATH Node = {.FvFileName = File};
  return BootFromAnyVolume(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid, [&Node](EFI_HANDLE Volume) {
    return DevicePathWithNode(DevicePathOfHandle(Volume), &Node.Header);
  });
}

EFI_STATUS BootFromRemovableMedia(std::u16string_view FilePath) {
  return BootFromAnyVolume(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid,
                           [FilePath](EFI_HANDLE Volume) { return FilePathDevicePath(Volume, FilePath); });
}
