// The platform's keyboard protocol on the console-input handle. It reports modifiers with every stroke.
#pragma once

#include "platform/uefi/console.h"

struct KEY_RECORD {
  EFI_INPUT_KEY Key;
  EFI_KEY_STATE KeyState;
  UINT8 PlatformData[8];  // carried along, never read by the setup
};
static_assert(sizeof(KEY_RECORD) == 20);

struct KEY_CODE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  EFI_STATUS (*Reset)(KEY_CODE_PROTOCOL* This, BOOLEAN ExtendedVerification);
  // Fails with EFI_NOT_READY when no key is waiting.
  EFI_STATUS (*ReadKey)(KEY_CODE_PROTOCOL* This, KEY_RECORD* Key);
  EFI_EVENT WaitForKey;
};
