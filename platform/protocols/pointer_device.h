// The board's pointer: a mouse, tablet or touch panel, reported in screen pixels. The graphical setup needs one.
#pragma once

#include "platform/uefi/types.h"

// Any other value means that nothing is pressed.
enum class POINTER_BUTTON_STATE : UINT32 {
  None = 0,
  Right = 1,
  Other = 4,
  Left = 6,
  WheelUp = 7,
  WheelDown = 10,
};

enum class POINTER_CURSOR_MODE : UINT32 { Off = 0, DrawnByCaller = 2 };

struct POINTER_DEVICE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;
  static constexpr UINT32 kStartMode = 3;
  using Self = POINTER_DEVICE_PROTOCOL;

  void* Reserved0;
  // Reads the device. GetPosition and GetButtonState answer from the last reading.
  EFI_STATUS (*Refresh)(Self*);
  EFI_STATUS (*SetScreenArea)(Self*, UINT32 Left, UINT32 Top, UINT32 Width, UINT32 Height);
  EFI_STATUS (*ShowCursor)(Self*);
  EFI_STATUS (*HideCursor)(Self*);
  void* Reserved5;
  EFI_STATUS (*GetPosition)(Self*, INT32* X, INT32* Y, INT32* Z);
  void* Reserved7;
  EFI_STATUS (*Start)(Self*, UINT32 Mode);
  EFI_STATUS (*GetButtonState)(Self*, POINTER_BUTTON_STATE* State);
  void* Reserved10[2];
  EFI_STATUS (*Stop)(Self*);
  void* Reserved13[3];
  EFI_STATUS (*SetCursorMode)(Self*, POINTER_CURSOR_MODE Mode);
  void* Reserved17[2];
  // While true, the setup skips its periodic refreshes.
  BOOLEAN (*IsBusy)(Self*);
  // Called once in each pass of the main loop, though not inside a dialog. The argument is the caller's own object.
  void (*OnLoopPass)(void* PointerSource);
};
static_assert(sizeof(POINTER_DEVICE_PROTOCOL) == 21 * sizeof(void*));
