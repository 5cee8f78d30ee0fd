#include "gsetup/volumes/volumes.h"

#include <algorithm>

#include "engine/support/device_paths.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "platform/uefi/services.h"

namespace {

constexpr std::u16string_view kVolumePrefix = u"fs";
constexpr UINTN kMebibyteShift = 20;
constexpr UINTN kUsualInfoSize = 288;
// More than anyone scrolls through. It also ends the listing of a damaged directory that never ends.
constexpr UINTN kMaxEntriesRead = 0x10000;

bool IsUsbVolume(EFI_HANDLE Handle) {
  bool IsUsb = false;
  for (const EFI_DEVICE_PATH_PROTOCOL& Node : DevicePathNodes(DevicePathOfHandle(Handle))) {
    if (Node.Type == MEDIA_DEVICE_PATH && Node.SubType == MEDIA_CDROM_DP)
      return false;
    if (Node.Type != MESSAGING_DEVICE_PATH)
      continue;
    if (Node.SubType != MSG_USB_DP)
      break;
    IsUsb = true;
  }
  return IsUsb;
}

struct VOLUME_SIZE_AND_LABEL {
  UINT64 Mebibytes;
  std::u16string Label;  // "" or "LABEL "
};

std::optional<VOLUME_SIZE_AND_LABEL> GetVolumeSizeAndLabel(EFI_HANDLE Handle) {
  FileHandle Root;
  if (EFI_ERROR(Root.OpenVolume(Handle)))
    return std::nullopt;
  const PoolBuffer Info = Root.Info(EFI_FILE_SYSTEM_INFO::kGuid);
  // With an empty label the record is shorter than its padded structure.
  if (Info.size() < offsetof(EFI_FILE_SYSTEM_INFO, VolumeLabel))
    return std::nullopt;
  const auto& Record = *reinterpret_cast<const EFI_FILE_SYSTEM_INFO*>(Info.data());
  std::u16string_view Label(Record.VolumeLabel, (Info.size() - offsetof(EFI_FILE_SYSTEM_INFO, VolumeLabel)) / 2);
  Label = Label.substr(0, Label.find(u'\0'));
  // FAT pads its labels with blanks.
  while (!Label.empty() && Label.back() == u' ')
    Label.remove_suffix(1);
  return VOLUME_SIZE_AND_LABEL{Record.VolumeSize >> kMebibyteShift, Label.empty() ? u"" : std::u16string(Label) + u' '};
}

bool ExtendsPath(const EFI_DEVICE_PATH_PROTOCOL* Path, const EFI_DEVICE_PATH_PROTOCOL* Start) {
  constexpr UINTN kEndNodeSize = sizeof(EFI_DEVICE_PATH_PROTOCOL);
  const ByteSpan Longer = DevicePathBytes(Path), Shorter = DevicePathBytes(Start);
  return Shorter.size() > kEndNodeSize && Longer.size() > Shorter.size() &&
         std::equal(Shorter.begin(), Shorter.end() - kEndNodeSize, Longer.begin());
}

// Block devices on USB that hold no file system, neither on themselves nor on partitions within them.
std::vector<UNREADABLE_DRIVE> FindUnreadableDrives() {
  std::vector<UNREADABLE_DRIVE> Found;
  const HandleList Devices(EFI_BLOCK_IO_PROTOCOL::kGuid);
  for (EFI_HANDLE Handle : Devices) {
    const auto* Device = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(Handle);
    const EFI_DEVICE_PATH_PROTOCOL* Path = DevicePathOfHandle(Handle);
    if (!Device || !Device->Media || !Device->Media->MediaPresent || !Path || !IsUsbVolume(Handle) ||
        HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(Handle))
      continue;
    const bool HasPartitions =
        std::ranges::any_of(Devices, [Path](EFI_HANDLE Other) { return ExtendsPath(DevicePathOfHandle(Other), Path); });
    if (!HasPartitions)
      Found.push_back({Handle, (Device->Media->LastBlock + 1) * Device->Media->BlockSize >> kMebibyteShift});
  }
  return Found;
}

// The medium says so itself, as a stick with its switch at lock does, and refuses a file whatever the file system.
bool IsWriteProtected(const VOLUME_TABLE& Volumes, const std::u16string& Path) {
  const std::optional<UINTN> Number = ParseVolumeNumber(Path);
  const auto* Device = Number && *Number < Volumes.All.size()
                           ? HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(Volumes.All[*Number].Handle)
                           : nullptr;
  return Device && Device->Media && Device->Media->ReadOnly;
}

FileHandle OpenRoot(const VOLUME_TABLE& Volumes, const std::u16string& Path) {
  FileHandle Root;
  if (const std::optional<UINTN> Number = ParseVolumeNumber(Path); Number && *Number < Volumes.All.size())
    Root.OpenVolume(Volumes.All[*Number].Handle);
  return Root;
}

const CHAR16* PathOnVolume(const std::u16string& Path) {
  const UINTN Start = Path.find(u'\\');
  return Start == Path.npos ? u"\\" : &Path[Start];
}

std::optional<DIRECTORY_ENTRY> ReadDirectoryEntry(const FileHandle& Folder, PoolBuffer& Buffer) {
  UINTN Size = Buffer.size();
  EFI_STATUS Status = Folder->Read(Folder.Get(), &Size, Buffer.data());
  if ((Status == EFI_BUFFER_TOO_SMALL || Size > Buffer.size()) && Buffer.Resize(Size))
    Status = Folder->Read(Folder.Get(), &Size, Buffer.data());
  if (EFI_ERROR(Status) || Size < sizeof(EFI_FILE_INFO) || Size > Buffer.size())
    return std::nullopt;
  const EFI_FILE_INFO& Info = *Buffer.As<EFI_FILE_INFO>();
  const std::u16string_view Name(Info.FileName, (Size - sizeof(Info)) / sizeof(CHAR16));
  const bool IsFolder = (Info.Attribute & EFI_FILE_DIRECTORY) != 0;
  return DIRECTORY_ENTRY{std::u16string(Name.substr(0, Name.find(u'\0'))), IsFolder, IsFolder ? 0 : Info.FileSize,
                         Info.ModificationTime};
}

}  // namespace

VOLUME_TABLE ScanVolumes() {
  VOLUME_TABLE Table;
  for (EFI_HANDLE Handle : HandleList(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    const std::u16string Name = FormatText(u"fs%d:\\", Table.All.size());
    const std::optional<VOLUME_SIZE_AND_LABEL> Size = GetVolumeSizeAndLabel(Handle);
    Table.All.push_back({Handle, Name, Size ? FormatText(u"%s %s[%ld MB]", Name, Size->Label, Size->Mebibytes) : Name});
    if (IsUsbVolume(Handle)) {
      const UINTN Ordinal = Table.Usb.size();
      Table.Usb.push_back(
          {Handle, Name, Size ? FormatText(u"fs%d:\\ %s[USB %ld MB]", Ordinal, Size->Label, Size->Mebibytes) : Name});
    }
  }
  Table.Unreadable = FindUnreadableDrives();
  return Table;
}

std::optional<UINTN> ParseVolumeNumber(std::u16string_view Path) {
  const UINTN Colon = Path.find(u':');
  if (!Path.starts_with(kVolumePrefix) || Colon == Path.npos || Colon == kVolumePrefix.size())
    return std::nullopt;
  UINTN Number = 0;
  for (const CHAR16 Digit : Path.substr(kVolumePrefix.size(), Colon - kVolumePrefix.size())) {
    if (!IsDecimalDigit(Digit) || __builtin_mul_overflow(Number, 10, &Number) ||
        __builtin_add_overflow(Number, Digit - u'0', &Number))
      return std::nullopt;
  }
  return Number;
}

bool LetGoOfSilentVolume(const VOLUME_TABLE& Volumes, const std::u16string& Path) {
  const std::optional<UINTN> Number = ParseVolumeNumber(Path);
  if (!Number || *Number >= Volumes.All.size())
    return false;
  const EFI_HANDLE Handle = Volumes.All[*Number].Handle;
  auto* Device = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(Handle);
  if (!Device || !Device->Media)
    return false;
  if (Device->Media->MediaPresent) {
    PoolBuffer Block(Device->Media->BlockSize);
    const EFI_STATUS Status =
        Block ? Device->ReadBlocks(Device, Device->Media->MediaId, 0, Block.size(), Block.data()) : EFI_SUCCESS;
    if (Status != EFI_NO_MEDIA && Status != EFI_DEVICE_ERROR)
      return false;
  }
  // A partition goes with its drive, or it would stay behind as a drive that holds no file system.
  EFI_HANDLE Drive = Handle;
  if (Device->Media->LogicalPartition) {
    const DevicePathPtr Parent = ParentDevicePath(DevicePathOfHandle(Handle));
    if (EFI_HANDLE Whole = LocateDeviceOnPath(EFI_BLOCK_IO_PROTOCOL::kGuid, Parent.get()))
      Drive = Whole;
  }
  return !EFI_ERROR(gBS->DisconnectController(Drive, nullptr, nullptr));
}

FileHandle OpenVolumeFile(const VOLUME_TABLE& Volumes, const std::u16string& Path, UINT64 Mode) {
  FileHandle File;
  File.Open(OpenRoot(Volumes, Path), PathOnVolume(Path), Mode);
  return File;
}

PoolBuffer ReadWholeFile(const FileHandle& File, UINT64 Largest) {
  if (!File || EFI_ERROR(File->SetPosition(File.Get(), 0)))
    return {};
  const PoolBuffer Info = File.Info(EFI_FILE_INFO::kGuid);
  const auto* Record = Info.As<EFI_FILE_INFO>();
  if (!Record || Record->FileSize == 0 || Record->FileSize > Largest)
    return {};
  PoolBuffer Content(Record->FileSize);
  UINTN Size = Content.size();
  if (!Content || EFI_ERROR(File->Read(File.Get(), &Size, Content.data())) || Size != Content.size())
    return {};
  return Content;
}

WRITE_RESULT WriteVolumeFile(const VOLUME_TABLE& Volumes, const std::u16string& Path, ByteSpan Content) {
  FileHandle Root = OpenRoot(Volumes, Path);
  const EFI_STATUS Status = ReplaceFile(Root, PathOnVolume(Path), Content);
  if (!EFI_ERROR(Status))
    return WRITE_RESULT::Written;
  if (IsWriteProtected(Volumes, Path))
    return WRITE_RESULT::WriteProtected;
  // How a file system that is only read, such as NTFS, turns a new file down.
  if (Status == EFI_WRITE_PROTECTED || Status == EFI_UNSUPPORTED || Status == EFI_ACCESS_DENIED)
    return WRITE_RESULT::NotCreated;
  // A stick pulled out during the write must not be offered again by the next scan.
  Root.Close();
  LetGoOfSilentVolume(Volumes, Path);
  return WRITE_RESULT::NotWritten;
}

std::optional<DIRECTORY_LISTING> ListDirectory(const VOLUME_TABLE& Volumes, const std::u16string& Path,
                                               const EXTENSION_PAIR& Extension) {
  // Not every file system takes a backslash after a folder's name.
  const bool Trim = Path.ends_with(u'\\');
  const FileHandle Folder = OpenVolumeFile(Volumes, Path.substr(0, Path.size() - Trim));
  PoolBuffer Buffer(kUsualInfoSize);
  if (!Folder || !Buffer)
    return std::nullopt;
  DIRECTORY_LISTING Listing;
  for (UINTN Count = 0; Count < kMaxEntriesRead; ++Count) {
    std::optional<DIRECTORY_ENTRY> Entry = ReadDirectoryEntry(Folder, Buffer);
    if (!Entry)
      break;
    const std::u16string& Name = Entry->Name;
    if (Entry->IsFolder ? Name != u"."
                        : Name.find(Extension.Lower) != Name.npos || Name.find(Extension.Upper) != Name.npos)
      Listing.push_back(std::move(*Entry));
  }
  return Listing;
}
