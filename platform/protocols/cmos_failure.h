// The optional platform protocols that report a failed power-on check and ask the user what to do about it.
#pragma once

#include "platform/uefi/types.h"

struct CMOS_FAIL_FLAG {
  static constexpr const CHAR16* kName = u"CMOSfailflag";
  static constexpr EFI_GUID kGuid = "C89DC9C7-5105-472C-A743-B1621E142B41"_guid;

  UINT8 Reserved;
  UINT8 NoticePending;
};

struct CMOS_FAIL_PROMPT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;
  // A result of Ask that, like an answer of 1, means "enter setup".
  static constexpr EFI_STATUS kEnterSetup = 0x88000001;

  UINT8 Reserved;
  UINT8 CheckFailed;  // cleared by the setup in a direct boot
  UINT8 SettingsLost;
  EFI_STATUS (*Ask)(UINT8* Answer);
  void* PlatformMembers[2];
  void (*RunChecks)();
};
static_assert(offsetof(CMOS_FAIL_PROMPT_PROTOCOL, RunChecks) == 32);

struct CMOS_FAIL_CHECK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;

  // Succeeds when the flags of the prompt are valid.
  EFI_STATUS (*Check)(CMOS_FAIL_PROMPT_PROTOCOL* Prompt);
};
