#include "engine/boot/drive_names.h"

#include "engine/boot/boot_paths.h"
#include "engine/support/handles.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "platform/uefi/files.h"
#include "platform/uefi/legacy_bios.h"
#include "string_ids.h"

namespace {

constexpr UINTN kMaxDriveDescriptionLength = 100;
constexpr UINT32 kUnknownBlockSize = 0xFFFF;

bool IsDriveNode(const EFI_DEVICE_PATH_PROTOCOL& Node) {
  for (const UINT8 Bus : {MSG_ATAPI_DP, MSG_USB_DP, MSG_SATA_DP, MSG_NVME_NAMESPACE_DP}) {
    if (Node.Is(MESSAGING_DEVICE_PATH, Bus))
      return true;
  }
  return Node.As<LEGACY_DRIVE_DEVICE_PATH>() != nullptr;
}

EFI_HANDLE LocateBlockDevice(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  return LocateDeviceOnPath(EFI_BLOCK_IO_PROTOCOL::kGuid, Path);
}

const CHAR16* AskParentsForName(EFI_HANDLE Disk) {
  for (DevicePathPtr Path = ParentDevicePath(DevicePathOfHandle(Disk)); Path; Path = ParentDevicePath(Path.get())) {
    EFI_HANDLE Parent = LocateDeviceOnPath(EFI_DEVICE_PATH_PROTOCOL::kGuid, Path.get());
    if (const CHAR16* Name = Parent != nullptr ? GetControllerName(Parent, Disk) : nullptr)
      return Name;
  }
  return nullptr;
}

// Controllers name a drive from fields of fixed width that its identify data pads with blanks, joined by hyphens:
// "SERIAL      -MODEL           -1". Blanks at a field's ends and runs of them go.
std::u16string TrimFieldPadding(std::u16string_view Name) {
  std::u16string Trimmed;
  for (const CHAR16 Character : Name) {
    if (Character == u'-')
      Trimmed.erase(Trimmed.find_last_not_of(u' ') + 1);
    else if (Character == u' ' && (Trimmed.empty() || Trimmed.back() == u' ' || Trimmed.back() == u'-'))
      continue;
    Trimmed.push_back(Character);
  }
  return std::u16string(TrimTrailingBlanks(Trimmed));
}

}  // namespace

EFI_HANDLE GetDiskDevicePath(EFI_HANDLE Handle) {
  while (const auto* Blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(Handle)) {
    if (!Blocks->Media->LogicalPartition)
      return Handle;
    Handle = LocateBlockDevice(ParentDevicePath(DevicePathOfHandle(Handle)).get());
  }
  return nullptr;
}

std::u16string GetDiskSizeText(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  const auto* Disk = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(GetDiskDevicePath(LocateBlockDevice(Path)));
  if (Disk == nullptr || !Disk->Media->MediaPresent || Disk->Media->BlockSize == kUnknownBlockSize)
    return {};
  return FormatText(u" (%ldMB) ", (Disk->Media->LastBlock + 1) * Disk->Media->BlockSize >> 20);
}

std::u16string GetBootDeviceSizeText(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  for (const EFI_DEVICE_PATH_PROTOCOL& Node : DevicePathNodes(Path)) {
    if (IsDriveNode(Node))
      return GetDiskSizeText(Path);
  }
  return {};
}

std::u16string GetDriveDescription(EFI_HANDLE Disk) {
  const CHAR16* Name = GetControllerName(Disk);
  if (Name == nullptr)
    Name = AskParentsForName(Disk);
  return std::u16string(TrimTrailingBlanks(TrimFieldPadding(TextView(Name)).substr(0, kMaxDriveDescriptionLength)));
}

std::optional<std::u16string> BuildDriveBootOptionName(const EFI_DEVICE_PATH_PROTOCOL* ShortPath,
                                                       const std::u16string& Description) {
  const DevicePathPtr Path = ExpandHardDriveDevicePath(ShortPath);
  if (!Path)
    return std::nullopt;
  if (LocateDeviceOnPath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, Path.get()) == nullptr)
    return FormatText(GetHiiText(STR_DRIVE_NOT_PRESENT).c_str(), Description);
  EFI_HANDLE Partition = LocateBlockDevice(Path.get());
  EFI_HANDLE Disk = GetDiskDevicePath(Partition);
  if (Disk == nullptr || Disk == Partition)
    return std::nullopt;

  const std::u16string Drive = GetDriveDescription(Disk);
  switch (const UINT8 Connector = GetDrivePortNumber(Disk)) {
    case kUnknownConnector: return Drive.empty() ? Description : FormatText(u"%s (%s)", Description, Drive);
    case kM2Connector: return FormatText(u"%s (M.2: %s)", Description, Drive);
    default: return FormatText(u"%s (SATA6G_%d: %s)", Description, Connector + 1, Drive);
  }
}
