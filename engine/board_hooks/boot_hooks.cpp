// The board's handlers before and after a boot.
#include "engine/board_hooks/board_hooks.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/boot_paths.h"
#include "engine/legacy/bbs_table.h"
#include "engine/support/events.h"
#include "engine/support/print.h"
#include "engine/support/timer_tick.h"
#include "engine/support/variables.h"
#include "platform/file.h"
#include "platform/protocols/board_post.h"
#include "platform/protocols/platform_hooks.h"

namespace {

constexpr UINTN kMaxLoaderFolderLength = 77;

// Empty when the platform wants none started.
std::u16string AskForLoaderPath() {
  const auto* Platform = LocateProtocol<OS_LOADER_POLICY_PROTOCOL>();
  if (Platform == nullptr)
    return {};
  OS_LOADER_POLICY Policy = {};
  Platform->GetPolicy(&Policy);
  if (Policy.Enabled != 1 || !Platform->ShouldStartLoader() ||
      std::u16string_view(Policy.Folder, std::size(Policy.Folder)).find(u'\0') > kMaxLoaderFolderLength)
    return {};
  return FormatText(u"EFI\\%s\\Boot\\bootmgfw.efi", Policy.Folder);
}

bool IsOnFixedDisk(EFI_HANDLE Volume, const CHAR16* Path) {
  const auto* Blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(Volume);
  FileHandle Root;
  FileHandle File;
  return Blocks != nullptr && !Blocks->Media->RemovableMedia && !EFI_ERROR(Root.OpenVolume(Volume)) &&
         !EFI_ERROR(File.Open(Root, Path));
}

}  // namespace

void ShowBbsPopupFromHook() {
  WriteVariable(kBootMenuCalledName, kBootStateGuid, kVolatileBootVariable, kBootMenuCalledMark);
  BootMenuSelection();
}

void DeleteLastBootVariable() {
  DeleteVariable(u"LastBoot", kBootStateGuid);
}

// The legacy BIOS moves on to the group's next device at each call.
void CallLegacyBootCurrentHook() {
  const std::optional<UINT16> Current = ReadVariable<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE);
  const BOOT_OPTION_RECORD* Option = Current && ReadBbsInfo() ? FindBootOption(*Current) : nullptr;
  if (Option == nullptr || !Option->IsLegacy())
    return;
  for (UINTN Member = 1; Member < Option->Members.size(); ++Member) {
    if (EFI_LEGACY_BIOS_PROTOCOL* Bios = LocateLegacyBios())
      Bios->LegacyBoot(Bios, Option->DevicePath(), 0, nullptr);
  }
}

void CallPlatformBootHookStart() {
  if (const auto* Hook = LocateProtocol<PLATFORM_BOOT_HOOK_PROTOCOL>())
    Hook->BeforeEfiBoot();
}

void CallPlatformBootHookEnd() {
  if (const auto* Hook = LocateProtocol<PLATFORM_BOOT_HOOK_PROTOCOL>())
    Hook->AfterEfiBoot();
}

void CheckOsLoaderFile() {
  const std::u16string Path = AskForLoaderPath();
  if (Path.empty())
    return;
  for (EFI_HANDLE Volume : HandleList(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    EFI_HANDLE Image = nullptr;
    if (!IsOnFixedDisk(Volume, Path.c_str()) || EFI_ERROR(LoadBootImage(FilePathDevicePath(Volume, Path).get(), Image)))
      continue;
    SignalProtocolEvent(kBeforeImageStartGuid);
    const PLATFORM_TIMER_SCOPE Timer;
    gBS->StartImage(Image, nullptr, nullptr);
  }
}
