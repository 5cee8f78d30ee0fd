// Progress, error and debug reports to the platform.
#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT32 EFI_PROGRESS_CODE = 0x00000001;
inline constexpr UINT32 EFI_ERROR_CODE = 0x00000002;
inline constexpr UINT32 EFI_DEBUG_CODE = 0x00000003;
inline constexpr UINT32 EFI_STATUS_CODE_TYPE_MASK = 0x000000FF;
inline constexpr UINT32 EFI_ERROR_MAJOR = 0x80000000;

// Heads the extended data of a report; Size bytes of the kind named by Type follow.
struct EFI_STATUS_CODE_DATA {
  UINT16 HeaderSize;
  UINT16 Size;
  EFI_GUID Type;
};

struct EFI_STATUS_CODE_STRING_DATA {
  static constexpr EFI_GUID kGuid = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;
  static constexpr UINT32 kAscii = 0;

  EFI_STATUS_CODE_DATA Header;
  UINT32 StringType;
  const CHAR8* Text;
};

struct EFI_STATUS_CODE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  EFI_STATUS(*ReportStatusCode)
  (UINT32 Type, UINT32 Value, UINT32 Instance, const EFI_GUID* Caller, const EFI_STATUS_CODE_DATA*);
};
