#include "board/pointer/pointer.h"

#include "board/pointer/usb_tablet.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

using Device = POINTER_DEVICE_PROTOCOL;

struct SCREEN_AXIS {
  UINT32 Start;
  UINT32 Length;

  INT32 ToPixel(UINT16 Position) const { return static_cast<INT32>(Start + Position * Length / TABLET_REPORT::kRange); }
};

PointerQueue gQueue;
POINTER_READING gReading;
SCREEN_AXIS gHorizontal;
SCREEN_AXIS gVertical;
bool gStarted;

EFI_STATUS Refresh(Device*) {
  if (!gStarted)
    return EFI_NOT_STARTED;
  const RaisedTpl Exclusive(TPL_NOTIFY);
  gReading = gQueue.Take();
  return EFI_SUCCESS;
}

EFI_STATUS SetScreenArea(Device*, UINT32 Left, UINT32 Top, UINT32 Width, UINT32 Height) {
  gHorizontal = {Left, Width};
  gVertical = {Top, Height};
  return EFI_SUCCESS;
}

EFI_STATUS GetPosition(Device*, INT32* X, INT32* Y, INT32* Z) {
  *X = gHorizontal.ToPixel(gReading.X);
  *Y = gVertical.ToPixel(gReading.Y);
  *Z = 0;
  return EFI_SUCCESS;
}

EFI_STATUS GetButtonState(Device*, POINTER_BUTTON_STATE* State) {
  *State = gReading.Buttons;
  return EFI_SUCCESS;
}

// Clicks made while nobody was listening are not meant for the screen that comes next.
EFI_STATUS Start(Device*, UINT32) {
  const RaisedTpl Exclusive(TPL_NOTIFY);
  gQueue.DropUnread();
  gStarted = true;
  return EFI_SUCCESS;
}

EFI_STATUS Stop(Device*) {
  gStarted = false;
  gReading.Buttons = POINTER_BUTTON_STATE::None;
  return EFI_SUCCESS;
}

// The setup draws the cursor, and the reports arrive by themselves, so the cursor and loop calls have nothing to do.
Device gDevice{
    .Refresh = Refresh,
    .SetScreenArea = SetScreenArea,
    .ShowCursor = [](Device*) { return EFI_SUCCESS; },
    .HideCursor = [](Device*) { return EFI_SUCCESS; },
    .GetPosition = GetPosition,
    .Start = Start,
    .GetButtonState = GetButtonState,
    .Stop = Stop,
    .SetCursorMode = [](Device*, POINTER_CURSOR_MODE) { return EFI_SUCCESS; },
    .IsBusy = [](Device*) -> BOOLEAN { return gReading.Buttons != POINTER_BUTTON_STATE::None; },
    .OnLoopPass = [](void*) {},
};

}  // namespace

EFI_STATUS StartPointer() {
  EFI_HANDLE Handle = nullptr;
  if (EFI_STATUS Status = InstallProtocol(Handle, &gDevice); EFI_ERROR(Status))
    return Status;
  const EFI_STATUS Status = InstallUsbTabletDriver(gQueue);
  if (EFI_ERROR(Status))
    UninstallProtocol(Handle, &gDevice);
  return Status;
}

}  // namespace board
