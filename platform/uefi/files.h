// File systems, files, and the block devices under them.
#pragma once

#include "platform/uefi/device_path.h"

// Declares the storage interfaces from the top down: a file system opens its root directory, that
// handle opens files by name, and block or byte-wise disk access reaches the medium underneath.
// Calls take their own interface as first argument. The order of the fields is the firmware's
// binary layout, so none can be moved or removed.
inline constexpr UINT64 EFI_FILE_MODE_READ = 0x1;
inline constexpr UINT64 EFI_FILE_MODE_WRITE = 0x2;
// Creating needs the read and write bits as well, giving 0x8000000000000003.
inline constexpr UINT64 EFI_FILE_MODE_CREATE = 0x8000000000000000;

inline constexpr UINT64 EFI_FILE_READ_ONLY = 0x01;
inline constexpr UINT64 EFI_FILE_HIDDEN = 0x02;
inline constexpr UINT64 EFI_FILE_SYSTEM = 0x04;
inline constexpr UINT64 EFI_FILE_DIRECTORY = 0x10;
inline constexpr UINT64 EFI_FILE_ARCHIVE = 0x20;

// Given to SetPosition, this moves to the end of the file, after which GetPosition yields its
// size.
inline constexpr UINT64 kEndOfFilePosition = ~UINT64{0};

struct EFI_FILE_PROTOCOL {
  using Self = EFI_FILE_PROTOCOL;

  UINT64 Revision;
  // Name is resolved relative to Self, so the first call goes through the root from OpenVolume.
  // Attributes matter only when the file is created.
  EFI_STATUS (*Open)(Self*, Self** NewHandle, const CHAR16* Name, UINT64 Mode, UINT64 Attributes);
  EFI_STATUS (*Close)(Self*);
  EFI_STATUS (*Delete)(Self*);  // closes the file too
  // Size holds the capacity on entry and the bytes read on return; 0 means the end. On a directory
  // each call yields one EFI_FILE_INFO.
  EFI_STATUS (*Read)(Self*, UINTN* Size, void* Buffer);
  EFI_STATUS (*Write)(Self*, UINTN* Size, const void* Buffer);
  EFI_STATUS (*GetPosition)(Self*, UINT64* Position);
  EFI_STATUS (*SetPosition)(Self*, UINT64 Position);
  EFI_STATUS (*GetInfo)(Self*, const EFI_GUID* Kind, UINTN* Size, void* Buffer);
  EFI_STATUS (*SetInfo)(Self*, const EFI_GUID* Kind, UINTN Size, const void* Buffer);
  EFI_STATUS (*Flush)(Self*);
};

struct EFI_FILE_INFO {
  static constexpr EFI_GUID kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  // Covers the whole record with its name and terminator: for "a.txt" that is 80 + 6 * 2 = 92. The
  // file's own length is FileSize.
  UINT64 Size;
  UINT64 FileSize;
  UINT64 PhysicalSize;
  EFI_TIME CreateTime;
  EFI_TIME LastAccessTime;
  EFI_TIME ModificationTime;
  UINT64 Attribute;
  CHAR16 FileName[];
};
static_assert(sizeof(EFI_FILE_INFO) == 80);

struct EFI_FILE_SYSTEM_INFO {
  static constexpr EFI_GUID kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  UINT64 Size;
  BOOLEAN ReadOnly;
  UINT64 VolumeSize;
  UINT64 FreeSpace;
  UINT32 BlockSize;
  CHAR16 VolumeLabel[];
};
// Tests the offset because sizeof is padded to 40. Buffer sizes must count the label from byte 36.
static_assert(offsetof(EFI_FILE_SYSTEM_INFO, VolumeLabel) == 36);

struct EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
  static constexpr EFI_GUID kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

  UINT64 Revision;
  EFI_STATUS (*OpenVolume)(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL*, EFI_FILE_PROTOCOL** Root);
};

struct EFI_BLOCK_IO_MEDIA {
  // Changes when the medium is swapped. Callers pass the current value with each transfer, so that
  // a stale one is refused.
  UINT32 MediaId;
  BOOLEAN RemovableMedia;
  BOOLEAN MediaPresent;
  BOOLEAN LogicalPartition;
  BOOLEAN ReadOnly;
  BOOLEAN WriteCaching;
  UINT32 BlockSize;
  UINT32 IoAlign;
  // The last valid address, not a count: 2047 with 512-byte blocks means 2048 blocks, or 1 MiB.
  EFI_LBA LastBlock;
};

struct EFI_BLOCK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;
  using Self = EFI_BLOCK_IO_PROTOCOL;

  UINT64 Revision;
  EFI_BLOCK_IO_MEDIA* Media;
  EFI_STATUS (*Reset)(Self*, BOOLEAN ExtendedVerification);
  // Size is in bytes and must be a multiple of BlockSize, whereas ReadDisk below takes any byte
  // offset and size.
  EFI_STATUS (*ReadBlocks)(Self*, UINT32 MediaId, EFI_LBA, UINTN Size, void* Buffer);
  EFI_STATUS (*WriteBlocks)(Self*, UINT32 MediaId, EFI_LBA, UINTN Size, const void* Buffer);
  EFI_STATUS (*FlushBlocks)(Self*);
};

struct EFI_DISK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;

  UINT64 Revision;
  EFI_STATUS (*ReadDisk)(EFI_DISK_IO_PROTOCOL*, UINT32 MediaId, UINT64 Offset, UINTN Size, void* Buffer);
  EFI_STATUS (*WriteDisk)(EFI_DISK_IO_PROTOCOL*, UINT32 MediaId, UINT64 Offset, UINTN Size, const void* Buffer);
};

struct EFI_LOAD_FILE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "56EC3091-954C-11D2-8E3F-00A0C969723B"_guid;

  EFI_STATUS(*LoadFile)
  (EFI_LOAD_FILE_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, BOOLEAN BootPolicy, UINTN* Size, void* Buffer);
};
