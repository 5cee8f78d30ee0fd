// The platform's switch between the text console and the graphics screen.
#pragma once

#include "platform/uefi/types.h"

enum class CONSOLE_SCREEN_MODE : UINT32 { Text, Graphics };

struct EFI_CONSOLE_CONTROL_PROTOCOL {
  static constexpr EFI_GUID kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

  // The last two arguments may be null.
  EFI_STATUS(*GetMode)
  (EFI_CONSOLE_CONTROL_PROTOCOL* This, CONSOLE_SCREEN_MODE* Mode, BOOLEAN* GraphicsExists, BOOLEAN* StdInLocked);
  // In graphics mode the platform keeps console text off the screen.
  EFI_STATUS (*SetMode)(EFI_CONSOLE_CONTROL_PROTOCOL* This, CONSOLE_SCREEN_MODE Mode);
  EFI_STATUS (*LockStdIn)(EFI_CONSOLE_CONTROL_PROTOCOL* This, const CHAR16* Password);
};
