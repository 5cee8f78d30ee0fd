// Firmware volumes: the kinds of files and sections, and the protocols that read them.
#pragma once

#include "platform/uefi/types.h"

// Reaches firmware volumes at two levels: one protocol lists files and extracts whole files or
// single sections by GUID name, the other reads the volume's raw blocks. GetNextFile supplies the
// names that ReadFile and ReadSection take, and the type constants narrow the search or pick the
// section. Members declared as void* are function slots without a signature; they must stay, since
// they keep the later members at their offsets.
inline constexpr UINT8 EFI_FV_FILETYPE_ALL = 0x00;
inline constexpr UINT8 EFI_FV_FILETYPE_RAW = 0x01;
inline constexpr UINT8 EFI_FV_FILETYPE_FREEFORM = 0x02;
inline constexpr UINT8 EFI_FV_FILETYPE_DRIVER = 0x07;
inline constexpr UINT8 EFI_FV_FILETYPE_APPLICATION = 0x09;
inline constexpr UINT8 EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE = 0x0B;
inline constexpr UINT8 EFI_FV_FILETYPE_FFS_PAD = 0xF0;

inline constexpr UINT8 EFI_SECTION_ALL = 0x00;
inline constexpr UINT8 EFI_SECTION_COMPRESSION = 0x01;
inline constexpr UINT8 EFI_SECTION_GUID_DEFINED = 0x02;
inline constexpr UINT8 EFI_SECTION_PE32 = 0x10;
inline constexpr UINT8 EFI_SECTION_DXE_DEPEX = 0x13;
inline constexpr UINT8 EFI_SECTION_USER_INTERFACE = 0x15;
inline constexpr UINT8 EFI_SECTION_FIRMWARE_VOLUME_IMAGE = 0x17;
inline constexpr UINT8 EFI_SECTION_FREEFORM_SUBTYPE_GUID = 0x18;
inline constexpr UINT8 EFI_SECTION_RAW = 0x19;

struct EFI_FIRMWARE_VOLUME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;
  using Self = EFI_FIRMWARE_VOLUME2_PROTOCOL;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  // Both readers allocate the buffer when *Buffer is null.
  EFI_STATUS(*ReadFile)
  (const Self*, const EFI_GUID* Name, void** Buffer, UINTN* Size, UINT8* Type, UINT32* Attributes,
   UINT32* Authentication);
  // Instance counts from 0 among the sections of the requested Type, so a second raw section is
  // instance 1 whatever lies between.
  EFI_STATUS(*ReadSection)
  (const Self*, const EFI_GUID* Name, UINT8 Type, UINTN Instance, void** Buffer, UINTN* Size, UINT32* Authentication);
  void* WriteFile;
  // Key is KeySize bytes, zero for the first call.
  EFI_STATUS (*GetNextFile)(const Self*, void* Key, UINT8* Type, EFI_GUID* Name, UINT32* Attributes, UINTN* Size);
  // Read this before the first GetNextFile call to size the key buffer, then hand the same buffer
  // back untouched, as it holds the position of the search.
  UINT32 KeySize;
  EFI_HANDLE ParentHandle;
  void* GetInfo;
  void* SetInfo;
};

struct EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8F644FA9-E850-4DB1-9CE2-0B44698E8DA4"_guid;
  using Self = EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL;

  EFI_STATUS (*GetAttributes)(const Self*, UINT32* Attributes);
  void* SetAttributes;
  EFI_STATUS (*GetPhysicalAddress)(const Self*, EFI_PHYSICAL_ADDRESS*);
  // BlockCount is the number of consecutive blocks of this size from the given address on, so
  // adding it to the address leads to the next run.
  EFI_STATUS (*GetBlockSize)(const Self*, EFI_LBA, UINTN* BlockSize, UINTN* BlockCount);
  // Offset is relative to the block, and a single read doesn't cross into the next one; Size
  // returns what was read.
  EFI_STATUS (*Read)(const Self*, EFI_LBA, UINTN Offset, UINTN* Size, UINT8* Buffer);
  void* Write;
  void* EraseBlocks;
  EFI_HANDLE ParentHandle;
};
