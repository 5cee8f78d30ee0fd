// The machine's file systems, and files on them by volume paths such as "fs1:\BIOS\IMAGE.CAP". Each screen scans a
// table of its own, so that a screen opened over it cannot renumber its volumes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"

struct VOLUME {
  EFI_HANDLE Handle = nullptr;
  std::u16string Name;          // the path of its root, "fs2:\"
  std::u16string NameWithSize;  // only for lists, with the label where there is one
};

// A USB drive that holds no file system that the firmware reads, such as exFAT or NTFS.
struct UNREADABLE_DRIVE {
  EFI_HANDLE Handle = nullptr;
  UINT64 Mebibytes = 0;
};

struct VOLUME_TABLE {
  std::vector<VOLUME> All;  // by volume number
  std::vector<VOLUME> Usb;  // sticks and disks, not optical drives; their list texts count from 0 among themselves
  std::vector<UNREADABLE_DRIVE> Unreadable;
};

VOLUME_TABLE ScanVolumes();

// Nothing for a path that names no volume.
std::optional<UINTN> ParseVolumeNumber(std::u16string_view Path);

// A stick pulled out in the middle of a transfer can leave its file system behind, since the bus may miss that it went.
// When the drive of the path no longer reads, its file system is disconnected, so that it leaves the next scan.
// False when the drive still reads, or is not there.
bool LetGoOfSilentVolume(const VOLUME_TABLE& Volumes, const std::u16string& Path);

// Empty on failure.
FileHandle OpenVolumeFile(const VOLUME_TABLE& Volumes, const std::u16string& Path, UINT64 Mode = EFI_FILE_MODE_READ);
// Empty on failure, for an empty file and for one of more than Largest bytes, which is not read at all.
PoolBuffer ReadWholeFile(const FileHandle& File, UINT64 Largest);

enum class WRITE_RESULT { Written, WriteProtected, NotCreated, NotWritten };

// Makes the file hold exactly this content.
WRITE_RESULT WriteVolumeFile(const VOLUME_TABLE& Volumes, const std::u16string& Path, ByteSpan Content);

struct DIRECTORY_ENTRY {
  std::u16string Name;
  bool IsFolder = false;
  UINT64 Size = 0;
  EFI_TIME Modified = {};
};

using DIRECTORY_LISTING = std::vector<DIRECTORY_ENTRY>;

struct EXTENSION_PAIR {
  std::u16string_view Lower;
  std::u16string_view Upper;
};

// In the directory's own order: every folder but ".", and the files whose names contain either spelling.
std::optional<DIRECTORY_LISTING> ListDirectory(const VOLUME_TABLE& Volumes, const std::u16string& Path,
                                               const EXTENSION_PAIR& Extension);
