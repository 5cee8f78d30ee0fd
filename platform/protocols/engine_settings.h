// The engine's own settings variable: the two passwords and the quiet-boot mode.
#pragma once

#include "platform/uefi/types.h"

enum class QUIET_BOOT_MODE : UINT8 {
  Off,
  Logo,
  LogoKeptForOs,  // native display mode, and the logo is published in the boot graphics table
};

inline constexpr UINTN kPasswordLength = 20;

#pragma pack(push, 1)
struct ENGINE_SETTINGS {
  static constexpr const CHAR16* kName = u"OXAQVTSetup";
  static constexpr EFI_GUID kGuid = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid;

  CHAR16 UserPassword[kPasswordLength];  // all zero when not set
  CHAR16 AdministratorPassword[kPasswordLength];
  QUIET_BOOT_MODE QuietBoot;
};
#pragma pack(pop)
static_assert(sizeof(ENGINE_SETTINGS) == 81);

// Both password fields, which lead the variable.
inline constexpr UINTN kPasswordFieldsSize = offsetof(ENGINE_SETTINGS, QuietBoot);
