#include "toolkit/input/input_manager.h"

#include <utility>

#include "engine/input/keys.h"
#include "platform/tsc_frequency.h"
#include "platform/uefi/services.h"
#include "toolkit/core/loop.h"
#include "toolkit/core/screen.h"
#include "toolkit/render/invalidation.h"

CInputManager::CInputManager()
    : mUsesTextInputEx(!HandleProtocol<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle) &&
                       HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle)) {}

bool CInputManager::PollKeyboard() {
  KEY_RECORD Key = {};
  if (EFI_ERROR(mUsesTextInputEx ? ReadKeyRecord(Key) : ReadKeyAndDropQueue(Key)))
    return false;
  mKeyRecord = Key;
  DispatchKey();
  return true;
}

void CInputManager::HoldForReading() {
  DropUnreadInput();
  mReading.Begin();
  mStillSince = {mPointerX, mPointerY};
  RequestFrame(FrameStage::Compose);  // the time starts with a frame, even where nothing on the screen changes
}

void CInputManager::NoteFrameDrawn() {
  mReading.Drawn(NowMilliseconds());
}

void CInputManager::Poll() {
  // The moment after a closing click runs from the first poll after it, also while a question is being read.
  if (std::exchange(mClickMomentPending, false))
    mClickMomentEndMs = NowMilliseconds() + kQuestionReadingTimeMs;
  const bool Reading = mReading.Holds(NowMilliseconds());
  if (Reading)
    DropQueuedKeys();
  else
    PollKeyboard();
  if (Reading || mStillSince)
    FollowPointerUnheard(Reading);
  else
    PollPointer();
}

// A hand that has not moved since the question came was aiming at what the screen showed before, as when the button
// that asked is clicked again and again: its clicks wait for a move, also once the question has been read. The buttons
// are followed without a word to the listeners, so that one held down as the hold ends is no new press. The wheel
// only scrolls, and does so once the question has been read.
void CInputManager::FollowPointerUnheard(bool Reading) {
  POINTER_STATE State;
  if (!mPointerSource || EFI_ERROR(mPointerSource->ReadPointerState(State)))
    return;
  if (State.WheelUp || State.WheelDown) {
    if (!Reading)
      DispatchWheel(State.WheelUp ? SCAN_UP : SCAN_DOWN);
    return;
  }
  PlaceCursor(State.X, State.Y);
  mLeftHeld = State.Left;
  mRightHeld = State.Right && !State.Left;
  if (mStillSince && (mStillSince->X != State.X || mStillSince->Y != State.Y))
    mStillSince.reset();
}

void CInputManager::DropUnreadInput() {
  DropQueuedKeys();
  // The moves go with the clicks, but the cursor stays under the hand.
  if (int X, Y; mPointerSource && mPointerSource->DropUnread(X, Y))
    PlaceCursor(X, Y);
  mLeftHeld = false;
  mRightHeld = false;
  CancelPointerPress();
}

void CInputManager::SwallowClicksAfterClose() {
  if (mFramesAtLastClick != GetInvalidationManager().GetFramesComposed())
    return;
  mClickMomentPending = true;
  // A press under way ends here, and its release goes too.
  if (mLeftHeld || mRightHeld) {
    mLeftHeld = mRightHeld = false;
    mSwallowingPress = true;
    CancelPointerPress();
  }
}

bool CInputManager::SwallowsPress(const POINTER_STATE& State) {
  if (!State.Left && !State.Right && !State.Other)
    mSwallowingPress = false;
  else if (!mLeftHeld && !mRightHeld && NowMilliseconds() < mClickMomentEndMs)
    mSwallowingPress = true;
  return mSwallowingPress;
}

void CInputManager::PlaceCursor(int X, int Y) {
  mPointerX = X;
  mPointerY = Y;
  if (CElement* Cursor = GetScreenController().GetCursorElement())
    Cursor->SetPosition(X, Y);
}

void CInputManager::DispatchKey() {
  const KeyAction Action = MapKeyToAction(mKeyRecord);
  KeyListeners.ForEach([=](CKeyListener& Listener) { Listener.OnKey(Action); });
}

void CInputManager::SetPointerSource(CPointerSource* Source) {
  mPointerSource = Source;
  mLeftHeld = false;
  mRightHeld = false;
}

bool CInputManager::PollPointer() {
  POINTER_STATE State;
  if (!mPointerSource || EFI_ERROR(mPointerSource->ReadPointerState(State)))
    return false;
  if (State.WheelUp || State.WheelDown) {
    DispatchWheel(State.WheelUp ? SCAN_UP : SCAN_DOWN);
    return true;
  }

  PlaceCursor(State.X, State.Y);
  if (SwallowsPress(State))
    State.Left = State.Right = State.Other = false;
  DispatchButtons(State);
  return true;
}

void CInputManager::DispatchWheel(UINT16 ScanCode) {
  mKeyRecord = {};
  mKeyRecord.Key.ScanCode = ScanCode;
  DispatchKey();
}

// One button counts at a time. The new state is stored first, since a listener may run a modal loop that polls again.
void CInputManager::DispatchButtons(const POINTER_STATE& State) {
  const bool Left = State.Left;
  const bool Right = State.Right && !Left;
  const bool Other = State.Other && !Left && !Right;
  const bool WasLeft = std::exchange(mLeftHeld, Left);
  const bool WasRight = std::exchange(mRightHeld, Right);

  if (Other || Left != WasLeft || Right != WasRight)
    mFramesAtLastClick = GetInvalidationManager().GetFramesComposed();

  if (Other)
    Tell(&CPointerListener::OnOtherButton);
  if (WasLeft && !Left)
    Tell(&CPointerListener::OnLeftUp);
  if (WasRight && !Right)
    Tell(&CPointerListener::OnRightUp);

  if (Left && !WasLeft)
    Tell(&CPointerListener::OnLeftDown);
  else if (Right && !WasRight)
    Tell(&CPointerListener::OnRightDown);
  else if (!Other)
    Tell(&CPointerListener::OnMove);
}

void CInputManager::Tell(void (CPointerListener::*Notice)(int, int)) {
  PointerListeners.ForEach([&](CPointerListener& Listener) { (Listener.*Notice)(mPointerX, mPointerY); });
}

CInputManager& GetInputManager() {
  static CInputManager Instance;
  return Instance;
}

void CancelPointerPress() {
  GetInputManager().PointerListeners.ForEach([](CPointerListener& Listener) { Listener.CancelPress(); });
}
