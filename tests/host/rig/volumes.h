// File systems in memory. Paths use backslashes and ignore case, as on FAT.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/uefi/files.h"
#include "tests/host/rig/protocols.h"

namespace rig {

// Volumes last as long as the process.
class Volume {
 public:
  static Volume& AddUsbStick(std::u16string Label = u"STICK");
  static Volume& AddSataDisk(std::u16string Label = u"DISK");
  static Volume& Add(const DevicePath&, std::u16string Label, bool Removable);
  static Volume* Of(EFI_HANDLE);

  EFI_HANDLE Handle() const { return mHandle; }

  // Both make the folders on the way.
  void AddFile(const std::u16string& Path, ByteSpan Content);
  void AddFolder(const std::u16string& Path);

  std::optional<Bytes> File(const std::u16string& Path) const;
  std::vector<std::u16string> FilePaths() const;

  // Every call then fails with EFI_NO_MEDIA.
  void Pull() { mMedia.MediaPresent = false; }
  // As when the stick is taken out of its port: its file system goes, and calls on files still open fail.
  void Unplug();
  // Its file system goes, and the drive stays.
  void Disconnect();

  // A write that does not fit stores what does and reports EFI_VOLUME_FULL.
  UINT64 Capacity = 64 << 20;
  UINTN OpenFileCount = 0;

 private:
  struct ENTRY {
    std::u16string Path;  // as first spelt
    bool IsFolder;
    Bytes Content;
  };
  struct OpenFile;
  struct FILE_SYSTEM : EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
    Volume* Owner;
  };

  UINT64 FreeSpace() const;

  EFI_HANDLE mHandle = nullptr;
  std::u16string mLabel;
  std::map<std::u16string, ENTRY> mEntries;  // by upper-case path; the root's is empty
  FILE_SYSTEM mFileSystem{};
  EFI_BLOCK_IO_MEDIA mMedia{};
  EFI_BLOCK_IO_PROTOCOL mBlockIo{};
};

}  // namespace rig
