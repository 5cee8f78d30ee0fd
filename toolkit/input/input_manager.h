// Polls the keyboard and the pointer, and hands what they report to the registered listeners.
#pragma once

#include <optional>

#include "engine/input/reading_time.h"
#include "platform/protocols/key_code.h"
#include "platform/protocols/pointer_device.h"
#include "platform/uefi/console.h"
#include "toolkit/core/slot_table.h"
#include "toolkit/input/listeners.h"

struct POINTER_STATE {
  int X = 0;
  int Y = 0;
  bool Left = false;
  bool Right = false;
  bool Other = false;
  bool WheelUp = false;
  bool WheelDown = false;
};

// Where the pointer's state comes from. The application supplies it.
class CPointerSource {
 public:
  // EFI_NOT_READY when nothing has changed since the last read.
  virtual EFI_STATUS ReadPointerState(POINTER_STATE& State) = 0;
  // May be null.
  virtual POINTER_DEVICE_PROTOCOL* GetDevice() const = 0;
  // Forgets the changes that have not been read, so that the next read reports only what happens from now on. The
  // pointer has still gone where it was moved: gives that place, or false where the source cannot tell.
  virtual bool DropUnread(int& /*X*/, int& /*Y*/) { return false; }

 protected:
  ~CPointerSource() = default;
};

class CInputManager {
 public:
  static constexpr int kMaxListeners = 5;

  CInputManager();

  // Each returns whether there was anything to dispatch.
  bool PollKeyboard();
  bool PollPointer();

  // The key stroke being dispatched.
  const KEY_RECORD& GetKeyData() const { return mKeyRecord; }
  // Keys come from Simple Text Input Ex, because the console has no key-code protocol.
  bool UsesTextInputEx() const { return mUsesTextInputEx; }

  int GetPointerX() const { return mPointerX; }
  int GetPointerY() const { return mPointerY; }
  CPointerSource* GetPointerSource() const { return mPointerSource; }
  // Borrowed: set it back to null before the source goes.
  void SetPointerSource(CPointerSource* Source);
  // A question, or a screen that the user has not seen, is about to be shown. Keys and clicks that come before its
  // first frame, and within the reading time after it, were not meant for it: none of them reaches an element, and a
  // press under way ends without a click. Clicks wait, after that time too, until the pointer has moved. The cursor
  // still follows the hand.
  void HoldForReading();
  // The loop calls this after each pass that put a frame on the screen.
  void NoteFrameDrawn();
  // Polls the keyboard and the pointer, or drops what they report while a question is being read.
  void Poll();
  // Called where a list, a drop-down or a dialog closes. When a click closed it (the screen has shown nothing new since
  // the last click), that click is the last that it takes: a press that comes before the screen beneath has been drawn
  // again, or within the reading time after, is dropped with its release, so that the second click of a double click
  // acts on nothing beneath. The cursor still follows.
  void SwallowClicksAfterClose();

  SlotTable<CKeyListener, kMaxListeners> KeyListeners;
  SlotTable<CPointerListener, kMaxListeners> PointerListeners;

 private:
  void DropUnreadInput();
  void FollowPointerUnheard(bool Reading);
  void PlaceCursor(int X, int Y);
  void DispatchKey();
  void DispatchWheel(UINT16 ScanCode);
  void DispatchButtons(const POINTER_STATE& State);
  bool SwallowsPress(const POINTER_STATE& State);
  void Tell(void (CPointerListener::*Notice)(int, int));

  const bool mUsesTextInputEx;
  KEY_RECORD mKeyRecord = {};

  CPointerSource* mPointerSource = nullptr;
  int mPointerX = 0;
  int mPointerY = 0;
  bool mLeftHeld = false;
  bool mRightHeld = false;
  ReadingTime mReading;
  struct PLACE {
    int X;
    int Y;
  };
  // Where the pointer stood as the last question came, until it moves from there.
  std::optional<PLACE> mStillSince;

  // The compositions that there had been when a button last went down or up.
  std::optional<UINT64> mFramesAtLastClick;
  // The moment after a closing click starts at the next poll, which comes once the pass has drawn.
  bool mClickMomentPending = false;
  UINT64 mClickMomentEndMs = 0;
  bool mSwallowingPress = false;
};

CInputManager& GetInputManager();

// The pressed element gets its release without a click, and every drag ends.
void CancelPointerPress();
