// The variables behind a board's Secure Boot pages.
#pragma once

#include "platform/uefi/types.h"

inline constexpr EFI_GUID kSecureBootSetupGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

// Begins with a SECURE_BOOT_OS_TYPE.
inline constexpr const CHAR16* kSecureBootSetupName = u"SecureBootSetup";
enum class SECURE_BOOT_OS_TYPE : UINT8 { Uefi, Other };

// One KEY_DATABASE_STATE each for dbx, dbt, dbr, db, KEK and PK.
inline constexpr const CHAR16* kSecureVarPresentName = u"SecureVarPresent";
enum class KEY_DATABASE_STATE : UINT8 {
  Absent,
  Custom,
  Default,
  DefaultAndMore,
  KnownCertificate,  // holds one of the two that the build settings name
};
