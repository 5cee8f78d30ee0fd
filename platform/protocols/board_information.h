// What the board tells the setup's read-outs about its processor, memory and chipset. Any of it may be absent.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

struct HARDWARE_INFORMATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  UINT32 CpuMhz;
  UINT32 BaseClock;  // tenths of a MHz
  UINT32 CpuRatio;   // thousandths
  UINT32 MemoryMhz;
  UINT32 MemoryMegabytes;
};

struct PROCESSOR_RECORD {
  const CHAR8* Name;
};

struct PROCESSOR_INFORMATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  const PROCESSOR_RECORD* (*GetProcessor)();
};

struct MEMORY_MODULE_RECORD {
  CHAR16 Maker[52];  // need not be terminated when it is full
  UINT64 Megabytes;
  UINT64 Mhz;
};
static_assert(offsetof(MEMORY_MODULE_RECORD, Megabytes) == 104 && offsetof(MEMORY_MODULE_RECORD, Mhz) == 112);

struct MEMORY_INFORMATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

  // Fails for an empty slot.
  EFI_STATUS (*GetModule)(UINT8 Slot, MEMORY_MODULE_RECORD* Module);
};

// The overclocking profiles that the memory modules carry.
enum class MEMORY_PROFILES : UINT8 { None = 0, First = 1, Second = 2, Both = 3 };

// A selection counts through the profiles that exist; the one after the last turns them off.
struct MEMORY_PROFILE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;
  static constexpr UINT8 kNoSelection = 0xFF;

  MEMORY_PROFILES (*GetProfiles)();
  void (*Select)(UINT8 Selection);
  void (*GetSelection)(UINT8* Selection);
  const CHAR16* ActiveName;  // as of the last of those two calls
};

struct BOARD_STATUS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;
  // Its low four bits are the generation of the memory controller.
  static constexpr UINT16 kPlatformItem = 0x83B0;

  EFI_STATUS (*Read)(UINT16 Item, UINT8* Value);
};

// One regulator's output. Each regulator has a GUID of its own.
struct VOLTAGE_PROTOCOL {
  static constexpr EFI_GUID kCoreGuid = "3D0C7A52-91E4-4B6F-8A27-C5F1E08B6D34"_guid;
  static constexpr EFI_GUID kSocGuid = "A7E25C19-4F80-4D3B-B6C2-19D47E5A03F8"_guid;
  static constexpr EFI_GUID kMemoryGuid = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;

  UINTN (*ReadMillivolts)();
};

#pragma pack(push, 1)
struct CHIPSET_RECORD {
  UINT8 Reserved0[28];
  UINT8 RootPort;  // the one that the chipset hangs on; 0xFF for none
  UINT8 Reserved1[8];
  UINT32 PciId;  // the vendor is in the low half
};
#pragma pack(pop)
static_assert(offsetof(CHIPSET_RECORD, PciId) == 37);

struct CHIPSET_INFORMATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

  UINT8 Reserved[24];
  const CHIPSET_RECORD* Chipset;
};
