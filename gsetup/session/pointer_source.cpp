#include "gsetup/session/pointer_source.h"

#include "gsetup/popups/hosted_window.h"
#include "platform/uefi/services.h"
#include "toolkit/core/screen.h"
#include "toolkit/input/input_manager.h"
#include "toolkit/overlay/cursor_sprite.h"

namespace {

POINTER_DEVICE_PROTOCOL* gPointerDevice;

class POINTER_SOURCE final : public CPointerSource {
 public:
  // What the device reports now is not news.
  void Reset() {
    mLast = ReadPosition();
    gPointerDevice->GetButtonState(gPointerDevice, &mLast.Buttons);
  }

  EFI_STATUS ReadPointerState(POINTER_STATE& State) override {
    if (!gPointerDevice)
      return EFI_DEVICE_ERROR;
    READING Now = ReadPosition();
    // The hosted window's client reads the buttons for itself.
    if (!IsPointerInHostedWindow(Now.X, Now.Y)) {
      gPointerDevice->GetButtonState(gPointerDevice, &Now.Buttons);
      if (Now == mLast)
        return EFI_NOT_READY;
    }
    mLast = Now;
    using enum POINTER_BUTTON_STATE;
    State = {.X = Now.X,
             .Y = Now.Y,
             .Left = Now.Buttons == Left,
             .Right = Now.Buttons == Right,
             .Other = Now.Buttons == Other,
             .WheelUp = Now.Buttons == WheelUp,
             .WheelDown = Now.Buttons == WheelDown};
    return EFI_SUCCESS;
  }

  POINTER_DEVICE_PROTOCOL* GetDevice() const override { return gPointerDevice; }

  // Starting the device again drops the readings that it holds for us.
  bool DropUnread(int& X, int& Y) override {
    if (!gPointerDevice)
      return false;
    gPointerDevice->Start(gPointerDevice, POINTER_DEVICE_PROTOCOL::kStartMode);
    Reset();
    X = mLast.X;
    Y = mLast.Y;
    return true;
  }

 private:
  struct READING {
    INT32 X = 0;
    INT32 Y = 0;
    POINTER_BUTTON_STATE Buttons = POINTER_BUTTON_STATE::None;

    bool operator==(const READING&) const = default;
  };

  static READING ReadPosition() {
    READING Reading;
    INT32 Unused;
    gPointerDevice->Refresh(gPointerDevice);
    gPointerDevice->GetPosition(gPointerDevice, &Reading.X, &Reading.Y, &Unused);
    return Reading;
  }

  READING mLast;
};

POINTER_SOURCE gPointerSource;

}  // namespace

bool StartPointer(UINT32 ScreenWidth, UINT32 ScreenHeight) {
  gPointerDevice = LocateProtocol<POINTER_DEVICE_PROTOCOL>();
  if (!gPointerDevice)
    return false;
  gPointerDevice->SetScreenArea(gPointerDevice, 0, 0, ScreenWidth, ScreenHeight);
  gPointerDevice->Start(gPointerDevice, POINTER_DEVICE_PROTOCOL::kStartMode);
  gPointerDevice->SetCursorMode(gPointerDevice, POINTER_CURSOR_MODE::DrawnByCaller);
  gPointerSource.Reset();
  GetInputManager().SetPointerSource(&gPointerSource);
  return true;
}

void StopPointer() {
  GetInputManager().SetPointerSource(nullptr);
  if (gPointerDevice)
    gPointerDevice->Stop(gPointerDevice);
  gPointerDevice = nullptr;
}

void SuspendPointer() {
  gPointerDevice->HideCursor(gPointerDevice);
  gPointerDevice->Stop(gPointerDevice);
}

void ResumePointer() {
  gPointerDevice->Start(gPointerDevice, POINTER_DEVICE_PROTOCOL::kStartMode);
  gPointerDevice->ShowCursor(gPointerDevice);
}

void SetPointerShown(bool Shown) {
  GetScreenController().GetCursor()->GetElement()->SetVisible(Shown);
  gPointerDevice->SetCursorMode(gPointerDevice, Shown ? POINTER_CURSOR_MODE::DrawnByCaller : POINTER_CURSOR_MODE::Off);
}

bool IsPointerBusy() {
  return gPointerDevice && gPointerDevice->IsBusy(gPointerDevice);
}
