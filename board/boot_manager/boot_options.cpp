#include "board/boot_manager/boot_options.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/boot/drive_names.h"
#include "engine/support/device_paths.h"
#include "engine/support/print.h"
#include "engine/support/variables.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/protocols/drive_security.h"
#include "platform/uefi/files.h"
#include "platform/uefi/firmware_volume.h"

namespace board {
namespace {

constexpr EFI_GUID kShellFile = "7C04A583-9E3E-4F1C-AD65-E05268D0B4D1"_guid;

// By these descriptions the board knows its own options at the next boot.
constexpr CHAR16 kShellDescription[] = u"UEFI Shell";
constexpr CHAR16 kDrivePrefix[] = u"UEFI: ";

using OptionNumbers = std::vector<UINT16>;

struct BOOT_TARGET {
  std::u16string Description;
  DevicePathPtr Path;

  ByteSpan PathBytes() const { return DevicePathBytes(Path.get()); }
};

std::u16string OptionName(UINT16 Number) {
  return FormatText(u"Boot%04X", Number);
}

PoolBuffer ReadOption(UINT16 Number) {
  return ReadVariableAlloc(OptionName(Number).c_str(), EFI_GLOBAL_VARIABLE);
}

struct STORED_OPTION {
  std::u16string Description;
  std::vector<UINT8> Path;

  explicit STORED_OPTION(UINT16 Number) {
    const PoolBuffer Option = ReadOption(Number);
    ByteReader Reader(Option.Span());
    Reader.Skip(sizeof(UINT32));
    const UINT16 PathSize = Reader.U16();
    Description = Reader.Utf16String();
    const ByteSpan Bytes = Reader.Bytes(PathSize);
    Path.assign(Bytes.begin(), Bytes.end());
  }

  bool IsTheBoards() const { return Description == kShellDescription || Description.starts_with(kDrivePrefix); }

  // The partitions of a disk that is locked or faulty are hidden, not gone.
  bool IsOnUnreadableDisk() const {
    if (!IsValidDevicePath(Path))
      return false;
    auto* Disk = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(LocateDeviceOnPath(
        DRIVE_SECURITY_PROTOCOL::kGuid, reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Path.data())));
    if (Disk == nullptr)
      return false;
    const PoolBuffer Block(Disk->Media->BlockSize);
    return EFI_ERROR(Disk->ReadBlocks(Disk, Disk->Media->MediaId, 0, Block.size(), Block.data()));
  }

  bool LeadsTo(const BOOT_TARGET& Target) const {
    const ByteSpan Wanted = Target.PathBytes();
    return std::equal(Path.begin(), Path.end(), Wanted.begin(), Wanted.end());
  }

  // The same drive, plugged into another USB port.
  bool HasMovedTo(const BOOT_TARGET& Target) const;
};

// Without the ports of its USB nodes; empty for a damaged path.
std::vector<UINT8> WithoutUsbPorts(ByteSpan Path) {
  std::vector<UINT8> Bytes(Path.begin(), Path.end());
  if (!IsValidDevicePath(Bytes))
    return {};
  for (const EFI_DEVICE_PATH_PROTOCOL& Node :
       DevicePathNodes(reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL*>(Bytes.data()))) {
    if (Node.As<USB_DEVICE_PATH>())
      Bytes[reinterpret_cast<const UINT8*>(&Node) - Bytes.data() + offsetof(USB_DEVICE_PATH, ParentPortNumber)] = 0;
  }
  return Bytes;
}

bool STORED_OPTION::HasMovedTo(const BOOT_TARGET& Target) const {
  const std::vector<UINT8> Own = WithoutUsbPorts(Path);
  return Description == Target.Description && !Own.empty() && Own == WithoutUsbPorts(Target.PathBytes());
}

OptionNumbers ReadBootOrder() {
  const PoolBuffer Value = ReadVariableAlloc(u"BootOrder", EFI_GLOBAL_VARIABLE);
  const auto Numbers = Value.Elements<UINT16>();
  return {Numbers.begin(), Numbers.end()};
}

std::optional<UINT16> CreateOption(const BOOT_TARGET& Target, const OptionNumbers& Order) {
  UINT16 Number = 0;
  while (!ReadOption(Number).empty() || std::count(Order.begin(), Order.end(), Number) > 0)
    ++Number;

  ByteWriter Option;
  Option.U32(LOAD_OPTION_ACTIVE).U16(static_cast<UINT16>(Target.PathBytes().size()));
  Option.Utf16String(Target.Description.c_str()).Bytes(Target.PathBytes());
  if (EFI_ERROR(gRT->SetVariable(OptionName(Number).c_str(), &EFI_GLOBAL_VARIABLE, kStoredRuntimeVariable,
                                 Option.Size(), Option.Span().data())))
    return std::nullopt;
  return Number;
}

// Drives of one model differ only in their serial number, which the drive's name from its controller carries.
std::u16string NameNvmeDrive(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  EFI_HANDLE Disk = GetDiskDevicePath(LocateDeviceOnPath(EFI_BLOCK_IO_PROTOCOL::kGuid, Path));
  const std::u16string Name = Disk != nullptr ? GetDriveDescription(Disk) : u"";
  return Name.empty() ? u"Disk" : Name;
}

std::u16string DescribeDrive(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  std::u16string Text = u"Disk";
  for (const EFI_DEVICE_PATH_PROTOCOL& Node : DevicePathNodes(Path)) {
    if (Node.As<USB_DEVICE_PATH>())
      Text = u"USB drive";
    else if (Node.Is(MESSAGING_DEVICE_PATH, MSG_NVME_NAMESPACE_DP))
      Text = NameNvmeDrive(Path);
    else if (const auto* Sata = Node.As<SATA_DEVICE_PATH>())
      Text = FormatText(u"SATA disk %d", Sata->HBAPortNumber + 1);
    else if (const auto* Partition = Node.As<HARDDRIVE_DEVICE_PATH>(); Partition && Partition->PartitionNumber > 1)
      Text += FormatText(u", partition %d", UINT32{Partition->PartitionNumber});
  }
  return kDrivePrefix + Text;
}

std::vector<BOOT_TARGET> FindTargets() {
  std::vector<BOOT_TARGET> Targets;
  for (EFI_HANDLE Volume : HandleList(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    if (const auto* Path = DevicePathOfHandle(Volume); Path && HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(Volume))
      Targets.push_back({DescribeDrive(Path), CopyDevicePath(Path)});
  }
  for (EFI_HANDLE Handle : HandleList(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid)) {
    const auto* Volume = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(Handle);
    UINTN Size;
    UINT8 Type;
    UINT32 Attributes, Authentication;
    if (EFI_ERROR(Volume->ReadFile(Volume, &kShellFile, nullptr, &Size, &Type, &Attributes, &Authentication)))
      continue;
    const MEDIA_FW_VOL_FILEPATH_DEVICE_PATH File{.FvFileName = kShellFile};
    Targets.push_back({kShellDescription, DevicePathWithNode(DevicePathOfHandle(Handle), &File.Header)});
  }
  return Targets;
}

bool IsLedTo(const OptionNumbers& Order, const BOOT_TARGET& Target) {
  return std::any_of(Order.begin(), Order.end(), [&](UINT16 Number) { return STORED_OPTION(Number).LeadsTo(Target); });
}

// Keeps the option's attributes, and so whether the user left it out of the order.
void RewriteOption(UINT16 Number, const std::u16string& Description, ByteSpan Path) {
  const PoolBuffer Stored = ReadOption(Number);
  const UINT32 Attributes = ByteReader(Stored.Span()).U32();
  ByteWriter Updated;
  Updated.U32(Attributes).U16(static_cast<UINT16>(Path.size())).Utf16String(Description.c_str()).Bytes(Path);
  gRT->SetVariable(OptionName(Number).c_str(), &EFI_GLOBAL_VARIABLE, kStoredRuntimeVariable, Updated.Size(),
                   Updated.Span().data());
}

// A drive that was plugged into another port keeps its option, and with it its place in the order that the user chose.
void FollowMovedDrives(const OptionNumbers& Order, const std::vector<BOOT_TARGET>& Targets) {
  for (const UINT16 Number : Order) {
    const STORED_OPTION Option(Number);
    if (!Option.IsTheBoards() ||
        std::any_of(Targets.begin(), Targets.end(), [&](const BOOT_TARGET& Target) { return Option.LeadsTo(Target); }))
      continue;
    const auto Moved = std::find_if(Targets.begin(), Targets.end(), [&](const BOOT_TARGET& Target) {
      return Option.HasMovedTo(Target) && !IsLedTo(Order, Target);
    });
    if (Moved != Targets.end())
      RewriteOption(Number, Option.Description, Moved->PathBytes());
  }
}

// An option made before the board named its drive as it does now takes the name that it would be given now.
void RenameOwnOptions(const OptionNumbers& Order, const std::vector<BOOT_TARGET>& Targets) {
  for (const UINT16 Number : Order) {
    const STORED_OPTION Option(Number);
    const auto Target =
        std::find_if(Targets.begin(), Targets.end(), [&](const BOOT_TARGET& Target) { return Option.LeadsTo(Target); });
    if (Option.IsTheBoards() && Target != Targets.end() && Target->Description != Option.Description)
      RewriteOption(Number, Target->Description, Target->PathBytes());
  }
}

void DropStaleOptions(OptionNumbers& Order, const std::vector<BOOT_TARGET>& Targets) {
  for (const UINT16 Number : OptionNumbers(Order)) {
    const STORED_OPTION Option(Number);
    if (!Option.IsTheBoards() || Option.IsOnUnreadableDisk() ||
        std::any_of(Targets.begin(), Targets.end(), [&](const BOOT_TARGET& Target) { return Option.LeadsTo(Target); }))
      continue;
    DeleteVariable(OptionName(Number).c_str(), EFI_GLOBAL_VARIABLE);
    std::erase(Order, Number);
  }
}

void AddOptionIfMissing(OptionNumbers& Order, const BOOT_TARGET& Target) {
  if (IsLedTo(Order, Target))
    return;
  // The shell does not return by itself, so a new drive goes in front of it.
  const auto IsShell = [](UINT16 Number) { return STORED_OPTION(Number).Description == kShellDescription; };
  if (const auto Number = CreateOption(Target, Order))
    Order.insert(std::find_if(Order.begin(), Order.end(), IsShell), *Number);
}

}  // namespace

void RefreshBootOptions() {
  const std::vector<BOOT_TARGET> Targets = FindTargets();
  OptionNumbers Order = ReadBootOrder();
  FollowMovedDrives(Order, Targets);
  DropStaleOptions(Order, Targets);
  RenameOwnOptions(Order, Targets);
  for (const BOOT_TARGET& Target : Targets)
    AddOptionIfMissing(Order, Target);
  gRT->SetVariable(u"BootOrder", &EFI_GLOBAL_VARIABLE, kStoredRuntimeVariable, Order.size() * sizeof(UINT16),
                   Order.data());
}

}  // namespace board
