// The basic data types of UEFI. The firmware compiler's own calling convention is UEFI's, and on the host both sides
// of every call are ours, so no declaration needs a calling-convention attribute.
#pragma once

#include <cstddef>
#include <cstdint>

using UINT8 = std::uint8_t;
using UINT16 = std::uint16_t;
using UINT32 = std::uint32_t;
using UINT64 = std::uint64_t;
using INT8 = std::int8_t;
using INT16 = std::int16_t;
using INT32 = std::int32_t;
using INT64 = std::int64_t;
using UINTN = std::size_t;
using INTN = std::ptrdiff_t;
using CHAR8 = char;
using CHAR16 = char16_t;

// Not bool: other drivers may store any non-zero byte for true.
using BOOLEAN = UINT8;

using EFI_STATUS = UINTN;
using EFI_HANDLE = void*;
using EFI_EVENT = void*;
using EFI_TPL = UINTN;
using EFI_LBA = UINT64;
using EFI_PHYSICAL_ADDRESS = UINT64;

struct EFI_GUID {
  UINT32 Data1;
  UINT16 Data2;
  UINT16 Data3;
  UINT8 Data4[8];

  friend constexpr bool operator==(const EFI_GUID&, const EFI_GUID&) = default;
};
static_assert(sizeof(EFI_GUID) == 16);

// Not constexpr, so that reaching it stops the compilation.
void MalformedGuidLiteral();

// A GUID in its usual text form, read at compile time: "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid.
consteval EFI_GUID operator""_guid(const char* Text, std::size_t Length) {
  if (Length != 36 || Text[8] != '-' || Text[13] != '-' || Text[18] != '-' || Text[23] != '-')
    MalformedGuidLiteral();
  const auto Hex = [Text](int Start, int Digits) {
    UINT32 Value = 0;
    for (int Index = Start; Index < Start + Digits; ++Index) {
      const int Letter = (Text[Index] | 0x20) - 'a';
      if (Text[Index] >= '0' && Text[Index] <= '9')
        Value = Value * 16 + (Text[Index] - '0');
      else if (Letter >= 0 && Letter < 6)
        Value = Value * 16 + 10 + Letter;
      else
        MalformedGuidLiteral();
    }
    return Value;
  };
  EFI_GUID Guid{Hex(0, 8), static_cast<UINT16>(Hex(9, 4)), static_cast<UINT16>(Hex(14, 4)), {}};
  for (int Index = 0; Index < 8; ++Index)
    Guid.Data4[Index] = static_cast<UINT8>(Hex((Index < 2 ? 19 : 20) + 2 * Index, 2));
  return Guid;
}

struct EFI_TIME {
  UINT16 Year;
  UINT8 Month;
  UINT8 Day;
  UINT8 Hour;
  UINT8 Minute;
  UINT8 Second;
  UINT8 Pad1;
  UINT32 Nanosecond;
  INT16 TimeZone;
  UINT8 Daylight;
  UINT8 Pad2;
};
static_assert(sizeof(EFI_TIME) == 16);

inline constexpr INT16 EFI_UNSPECIFIED_TIMEZONE = 0x07FF;

struct EFI_TIME_CAPABILITIES {
  UINT32 Resolution;
  UINT32 Accuracy;
  BOOLEAN SetsToZero;
};
