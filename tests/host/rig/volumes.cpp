/*
 * Keeps volumes in memory and offers them as UEFI file systems and block devices. Volume::Add
 * installs the protocols; OpenVolume and then Open hand out OpenFile objects, whose function
 * pointers mostly lead through Member to the volume's entries. An OpenFile keeps only the key of
 * its entry and looks it up at each use, so changes made by the test or through another handle
 * show at once. Close and Delete free the handle, which must not be used afterwards.
 */
#include "tests/host/rig/volumes.h"

#include <algorithm>
#include <list>

#include "platform/byte_writer.h"
#include "tests/host/rig/internal.h"
#include "tests/host/rig/text.h"

namespace rig {
namespace {

constexpr UINT32 kBlockSize = 512;
constexpr EFI_TIME kFileTime{.Year = 2026, .Month = 1, .Day = 2, .Hour = 3, .Minute = 4, .Second = 6};

// A list, because the installed protocols, each OpenFile and the tests hold pointers or references
// to a Volume, which must not move when another is added.
std::list<Volume>& Volumes() {
  return Lasting<std::list<Volume>>();
}

struct AT_POWER_ON {
  UINTN Volumes = 0;
};

UINTN& VolumesAtPowerOn() {
  return Lasting<AT_POWER_ON>().Volumes;
}

// `\EFI\BOOT` gives `\EFI`, and `\EFI` gives the empty path of the root. The root is its own
// parent, as rfind finds nothing and substr then takes the whole empty string.
std::u16string ParentOf(const std::u16string& Path) {
  return Path.substr(0, Path.rfind(u'\\'));
}

// The result has a backslash before each name and none at the end.
std::u16string Resolve(std::u16string Folder, const std::u16string& Path) {
  if (Path.starts_with(u'\\'))
    Folder.clear();
  // From `\EFI`, the path `..\Boot\.\a` goes up to the root, down to `\Boot`, stays there, and
  // ends as `\Boot\a`. Doubled and trailing backslashes give empty names, which are skipped.
  for (UINTN Start = 0, End; Start < Path.size(); Start = End + 1) {
    End = std::min(Path.find(u'\\', Start), Path.size());
    const std::u16string Name = Path.substr(Start, End - Start);
    if (Name == u"..")
      Folder = ParentOf(Folder);
    else if (!Name.empty() && Name != u".")
      Folder += u'\\' + Name;
  }
  return Folder;
}

// A record that begins with its size and ends with a name.
EFI_STATUS CopyOutNamed(ByteSpan Record, const std::u16string& Name, UINTN* Size, void* Buffer) {
  // The record's first eight bytes are a placeholder. The total size, with the name and its
  // terminator, is known only here and takes their place.
  const ByteSpan Tail = BytesWithTerminator(Name);
  return CopyOut(ByteWriter().U64(Record.size() + Tail.size()).Bytes(Record.subspan(sizeof(UINT64))).Bytes(Tail).Span(),
                 Size, Buffer);
}

}  // namespace

void MarkVolumesAtPowerOn() {
  VolumesAtPowerOn() = Volumes().size();
}

void ForgetVolumesSincePowerOn() {
  // New volumes go to the end of the list, so the first ones are those of power-on. The min keeps
  // resize from creating blank volumes. Files written to the volumes that remain are not rolled
  // back.
  Volumes().resize(std::min(VolumesAtPowerOn(), Volumes().size()));
}

struct Volume::OpenFile : EFI_FILE_PROTOCOL {
  Volume& Owner;
  std::u16string Key;
  bool Writable;
  UINT64 Position = 0;

  OpenFile(Volume& Owner, std::u16string Key, bool Writable)
      : EFI_FILE_PROTOCOL(), Owner(Owner), Key(Key), Writable(Writable) {
    Open = Member<&OpenFile::OpenPath>;
    Read = Member<&OpenFile::ReadOn>;
    Write = Member<&OpenFile::WriteOn>;
    GetPosition = Member<&OpenFile::Tell>;
    SetPosition = Member<&OpenFile::Seek>;
    GetInfo = Member<&OpenFile::Describe>;
    SetInfo = Member<&OpenFile::Resize>;
    // Flush, Close and Delete do not go through Member, so a handle can still be freed after the
    // medium is pulled or its entry is gone.
    Flush = [](Self*) { return EFI_SUCCESS; };
    Close = [](Self* This) {
      delete static_cast<OpenFile*>(This);
      return EFI_SUCCESS;
    };
    Delete = [](Self* This) {
      auto* File = static_cast<OpenFile*>(This);
      // A read-only handle erases nothing, and erase returns 0 when the entry is already gone.
      // Both give the warning, and the handle is freed all the same.
      const bool Deleted = File->Writable && File->Owner.mEntries.erase(File->Key);
      delete File;
      return Deleted ? EFI_SUCCESS : EFI_WARN_DELETE_FAILURE;
    };
    ++Owner.OpenFileCount;
  }
  ~OpenFile() { --Owner.OpenFileCount; }

  // Turns a protocol call into a call of a member function. A pulled medium is reported before a
  // deleted entry, and Entry() can use at() because the key has been found here.
  template <auto Method, typename... Arguments>
  static EFI_STATUS Member(Self* This, Arguments... Values) {
    auto& File = *static_cast<OpenFile*>(This);
    if (!File.Owner.mMedia.MediaPresent)
      return EFI_NO_MEDIA;
    return File.Owner.mEntries.contains(File.Key) ? (File.*Method)(Values...) : EFI_DEVICE_ERROR;
  }

  ENTRY& Entry() { return Owner.mEntries.at(Key); }

  EFI_STATUS OpenPath(Self** Opened, const CHAR16* Name, UINT64 Mode, UINT64 Attributes) {
    const std::u16string Path = Resolve(Entry().Path, Name);
    if (!Owner.mEntries.contains(ToUpper(Path))) {
      if (!(Mode & EFI_FILE_MODE_CREATE) || !Owner.mEntries.contains(ToUpper(ParentOf(Path))))
        return EFI_NOT_FOUND;
      Owner.mEntries[ToUpper(Path)] = {Path, (Attributes & EFI_FILE_DIRECTORY) != 0};
    }
    *Opened = new OpenFile(Owner, ToUpper(Path), Mode & EFI_FILE_MODE_WRITE);
    return EFI_SUCCESS;
  }

  static EFI_STATUS CopyOutInfo(const ENTRY& Entry, const std::u16string& Name, UINTN* Size, void* Buffer) {
    const EFI_FILE_INFO Info{0,
                             Entry.Content.size(),
                             Entry.Content.size(),
                             kFileTime,
                             kFileTime,
                             kFileTime,
                             Entry.IsFolder ? EFI_FILE_DIRECTORY : EFI_FILE_ARCHIVE};
    return CopyOutNamed(BytesOf(Info), Name, Size, Buffer);
  }

  // The listing is built anew on each call, and for a folder Position counts its entries, not
  // bytes.
  EFI_STATUS ReadFolder(UINTN* Size, void* Buffer) {
    std::vector<std::pair<const ENTRY*, std::u16string>> Listing;
    if (!Key.empty())
      Listing = {{&Entry(), u"."}, {&Entry(), u".."}};
    for (const auto& [ChildKey, Child] : Owner.mEntries) {
      // The root is its own parent and would otherwise list itself. For the key `\EFI`, the child
      // `\EFI\Boot` is cut at 5, which leaves `Boot`.
      if (!ChildKey.empty() && ParentOf(ChildKey) == Key)
        Listing.emplace_back(&Child, Child.Path.substr(Key.size() + 1));
    }
    if (Position >= Listing.size())
      return CopyOut({}, Size, Buffer);
    const EFI_STATUS Status = CopyOutInfo(*Listing[Position].first, Listing[Position].second, Size, Buffer);
    // Moves on only after success, so a caller whose buffer was too small gets the same entry on
    // its next try.
    Position += !EFI_ERROR(Status);
    return Status;
  }

  EFI_STATUS ReadOn(UINTN* Size, void* Buffer) {
    if (Entry().IsFolder)
      return ReadFolder(Size, Buffer);
    // Reading exactly at the end is no error and gives zero bytes; only a position beyond it
    // fails.
    if (Position > Entry().Content.size())
      return EFI_DEVICE_ERROR;
    const ByteSpan Part =
        ByteSpan(Entry().Content).subspan(Position, std::min(*Size, Entry().Content.size() - Position));
    Position += Part.size();
    return CopyOut(Part, Size, Buffer);
  }

  EFI_STATUS WriteOn(UINTN* Size, const void* Buffer) {
    if (!Writable || Entry().IsFolder)
      return EFI_ACCESS_DENIED;
    Bytes& Content = Entry().Content;
    // With 100 bytes of content, 50 free and Position 140, the limit is 150. A write of 20 then
    // stores 10, grows the content to 150, sets *Size to 10 and reports a full volume. A Position
    // beyond the limit stores nothing.
    const UINT64 Limit = Content.size() + Owner.FreeSpace();
    const UINTN Wanted = std::exchange(*Size, std::min(*Size, Limit - std::min(Position, Limit)));
    if (*Size) {
      Content.resize(std::max(Content.size(), Position + *Size));
      std::memcpy(Content.data() + Position, Buffer, *Size);
      Position += *Size;
    }
    return *Size < Wanted ? EFI_VOLUME_FULL : EFI_SUCCESS;
  }

  EFI_STATUS Tell(UINT64* Result) {
    *Result = Position;
    return EFI_SUCCESS;
  }

  EFI_STATUS Seek(UINT64 Target) {
    Position = Target == kEndOfFilePosition ? Entry().Content.size() : Target;
    return EFI_SUCCESS;
  }

  EFI_STATUS Describe(const EFI_GUID* Kind, UINTN* Size, void* Buffer) {
    if (*Kind == EFI_FILE_INFO::kGuid)
      return CopyOutInfo(Entry(), Entry().Path.substr(Entry().Path.rfind(u'\\') + 1), Size, Buffer);
    if (*Kind != EFI_FILE_SYSTEM_INFO::kGuid)
      return EFI_UNSUPPORTED;
    const EFI_FILE_SYSTEM_INFO Info{0, false, Owner.Capacity, Owner.FreeSpace(), kBlockSize};
    // The record is cut where the label begins, since the struct's own label member and padding
    // would otherwise stand before the name.
    return CopyOutNamed(BytesOf(Info).first(offsetof(EFI_FILE_SYSTEM_INFO, VolumeLabel)), Owner.mLabel, Size, Buffer);
  }

  EFI_STATUS Resize(const EFI_GUID* Kind, UINTN, const void* Buffer) {
    if (*Kind != EFI_FILE_INFO::kGuid || !Writable)
      return EFI_ACCESS_DENIED;
    const UINT64 Size = static_cast<const EFI_FILE_INFO*>(Buffer)->FileSize;
    if (Size > Entry().Content.size() + Owner.FreeSpace())
      return EFI_VOLUME_FULL;
    Entry().Content.resize(Size);
    return EFI_SUCCESS;
  }
};

Volume& Volume::Add(const DevicePath& Path, std::u16string Label, bool Removable) {
  Volume& New = Volumes().emplace_back();
  New.mLabel = std::move(Label);
  New.mEntries[u""] = {.IsFolder = true};
  New.mMedia = {.RemovableMedia = Removable,
                .MediaPresent = true,
                .BlockSize = kBlockSize,
                .LastBlock = New.Capacity / kBlockSize - 1};
  New.mBlockIo.Media = &New.mMedia;
  New.mBlockIo.ReadBlocks = [](EFI_BLOCK_IO_PROTOCOL* This, UINT32, EFI_LBA, UINTN Size, void* Buffer) {
    std::memset(Buffer, 0, Size);
    return This->Media->MediaPresent ? EFI_SUCCESS : EFI_NO_MEDIA;
  };
  New.mFileSystem.Owner = &New;
  New.mFileSystem.OpenVolume = [](EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* This, EFI_FILE_PROTOCOL** Root) {
    Volume& Owner = *static_cast<FILE_SYSTEM*>(This)->Owner;
    if (!Owner.mMedia.MediaPresent)
      return EFI_NO_MEDIA;
    *Root = new OpenFile(Owner, u"", true);
    return EFI_SUCCESS;
  };
  // Works from the inside out: the device path provides the handle, then block I/O and last the
  // file system join it, so whoever meets the file system finds the other two.
  New.mHandle = Install(&New.mFileSystem, Install(&New.mBlockIo, Path.Install()));
  return New;
}

Volume& Volume::AddUsbStick(std::u16string Label) {
  // The count before this volume joins serves as the port number, which keeps the device paths
  // apart: the third volume gets port 2.
  return Add(DevicePath().Pci(2, 0).Node(USB_DEVICE_PATH{.ParentPortNumber = UINT8(Volumes().size())}), Label, true);
}

Volume& Volume::AddSataDisk(std::u16string Label) {
  const SATA_DEVICE_PATH Port{.HBAPortNumber = UINT16(Volumes().size()), .PortMultiplierPortNumber = 0xFFFF};
  return Add(DevicePath().Pci(0x1F, 2).Node(Port), Label, false);
}

void Volume::Unplug() {
  // The medium goes first, so code that reacts to the uninstall already gets EFI_NO_MEDIA.
  Pull();
  Disconnect();
}

void Volume::Disconnect() {
  gBS->UninstallProtocolInterface(mHandle, &EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, &mFileSystem);
}

Volume* Volume::Of(EFI_HANDLE Handle) {
  const auto Found =
      std::find_if(Volumes().begin(), Volumes().end(), [&](const Volume& Each) { return Each.mHandle == Handle; });
  return Found == Volumes().end() ? nullptr : &*Found;
}

void Volume::AddFolder(const std::u16string& Path) {
  for (std::u16string Folder = Resolve(u"", Path); !Folder.empty(); Folder = ParentOf(Folder))
    mEntries.try_emplace(ToUpper(Folder), ENTRY{Folder, true});
}

void Volume::AddFile(const std::u16string& Path, ByteSpan Content) {
  const std::u16string Full = Resolve(u"", Path);
  AddFolder(ParentOf(Full));
  mEntries[ToUpper(Full)] = {Full, false, Bytes(Content.begin(), Content.end())};
}

std::optional<Bytes> Volume::File(const std::u16string& Path) const {
  const auto Found = mEntries.find(ToUpper(Resolve(u"", Path)));
  if (Found == mEntries.end() || Found->second.IsFolder)
    return std::nullopt;
  return Found->second.Content;
}

std::vector<std::u16string> Volume::FilePaths() const {
  std::vector<std::u16string> Paths;
  for (const auto& [Key, Entry] : mEntries) {
    if (!Entry.IsFolder)
      Paths.push_back(Entry.Path);
  }
  return Paths;
}

UINT64 Volume::FreeSpace() const {
  UINT64 Used = 0;
  for (const auto& [Key, Entry] : mEntries)
    Used += Entry.Content.size();
  // AddFile does not look at Capacity, and a test may lower it, so Used can exceed it. The min
  // then gives 0 free bytes instead of a huge wrapped number.
  return Capacity - std::min(Used, Capacity);
}

}  // namespace rig
