// What the setup offers the board's drivers while the power-on screen shows.
#pragma once

#include "platform/protocols/boot_flow.h"

struct BOARD_POST_PROTOCOL {
  static constexpr EFI_GUID kGuid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // Reads the keys pressed so far. EFI_NOT_READY when they ask for nothing.
  EFI_STATUS (*BoardPollHotKey)(UINT8* SetupRequested, BOOT_FLOW* Flow);
  // Stops the timer that polls them in the background.
  EFI_STATUS (*BoardStopHotKeyPoll)();
  void (*FreezeSecurityDrives)();
};

// One byte; not 0 demands the power-on password whatever BOARD_SETTINGS_PROTOCOL says.
inline constexpr const CHAR16* kCheckUserPasswordName = u"CheckUserPSW";
inline constexpr EFI_GUID kCheckUserPasswordGuid = "EF08280A-BC68-491B-AB3B-592562DAE583"_guid;

// Holds kBootMenuCalledMark once the boot menu's choice is being booted.
inline constexpr const CHAR16* kBootMenuCalledName = u"BbsPopupCalled";
inline constexpr EFI_GUID kBootStateGuid = "B540A530-6978-4DA7-91CB-7207D764D262"_guid;
inline constexpr UINT32 kBootMenuCalledMark = 0x55AA55AA;

// A UINT32 that counts the saves.
inline constexpr const CHAR16* kUpdateCountName = u"SetUpdateCountVar";
inline constexpr EFI_GUID kUpdateCountGuid = "81C76078-BFDE-4368-9790-570914C01A65"_guid;

// Signalled once the power-on screen shows and there is a keyboard.
inline constexpr EFI_GUID kPostConsoleReadyGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;
