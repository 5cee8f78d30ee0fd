// Variable attributes and the standard variables' vendor GUIDs and flags.
#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT32 EFI_VARIABLE_NON_VOLATILE = 0x01;
inline constexpr UINT32 EFI_VARIABLE_BOOTSERVICE_ACCESS = 0x02;
inline constexpr UINT32 EFI_VARIABLE_RUNTIME_ACCESS = 0x04;
inline constexpr UINT32 EFI_VARIABLE_HARDWARE_ERROR_RECORD = 0x08;
inline constexpr UINT32 EFI_VARIABLE_AUTHENTICATED_WRITE_ACCESS = 0x10;
inline constexpr UINT32 EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS = 0x20;
// This bit asks for a kind of write and is not kept with the variable, so a variable read back
// does not show it.
inline constexpr UINT32 EFI_VARIABLE_APPEND_WRITE = 0x40;
inline constexpr UINT32 EFI_VARIABLE_ENHANCED_AUTHENTICATED_ACCESS = 0x80;
// The eight bits above make 0xFF, so an attribute outside this mask is none of them.
inline constexpr UINT32 kEveryVariableAttribute =
    EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS |
    EFI_VARIABLE_HARDWARE_ERROR_RECORD | EFI_VARIABLE_AUTHENTICATED_WRITE_ACCESS |
    EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS | EFI_VARIABLE_APPEND_WRITE |
    EFI_VARIABLE_ENHANCED_AUTHENTICATED_ACCESS;

// The four usual combinations. An operating system sees only the two "Runtime" kinds.
inline constexpr UINT32 kVolatileBootVariable = EFI_VARIABLE_BOOTSERVICE_ACCESS;
// Runtime access is added to boot service access, never used alone, since UEFI does not accept it
// without the other: 0x02 | 0x04 = 0x06.
inline constexpr UINT32 kVolatileRuntimeVariable = kVolatileBootVariable | EFI_VARIABLE_RUNTIME_ACCESS;
inline constexpr UINT32 kStoredBootVariable = kVolatileBootVariable | EFI_VARIABLE_NON_VOLATILE;
inline constexpr UINT32 kStoredRuntimeVariable = kVolatileRuntimeVariable | EFI_VARIABLE_NON_VOLATILE;

inline constexpr EFI_GUID EFI_GLOBAL_VARIABLE = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;
inline constexpr EFI_GUID EFI_IMAGE_SECURITY_DATABASE_GUID = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

// These are bits of the 32-bit attributes that open a boot option's data. As the data is
// little-endian, all three lie in its first byte.
inline constexpr UINT32 LOAD_OPTION_ACTIVE = 0x01;
inline constexpr UINT32 LOAD_OPTION_FORCE_RECONNECT = 0x02;
inline constexpr UINT32 LOAD_OPTION_HIDDEN = 0x08;

// 64 bits wide, as the OsIndications variable is.
inline constexpr UINT64 EFI_OS_INDICATIONS_BOOT_TO_FW_UI = 0x01;
