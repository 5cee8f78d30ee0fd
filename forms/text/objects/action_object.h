// The keys, timer ticks and clicks that drive the text-mode objects, and their source.
#pragma once

#include <atomic>

#include "engine/input/keys.h"
#include "engine/support/events.h"

enum class ACTION_KIND : UINT16 { None, Key, Timer, Click };

struct ACTION {
  static ACTION OfKey(UINT16 ScanCode, CHAR16 Character) { return {ACTION_KIND::Key, {{ScanCode, Character}}}; }

  bool IsKey() const { return Kind == ACTION_KIND::Key; }
  bool IsTimer() const { return Kind == ACTION_KIND::Timer; }
  bool IsClick() const { return Kind == ACTION_KIND::Click; }
  // What the key or the click means.
  KeyAction Code() const;
  // The same, but nothing for a click.
  KeyAction KeyCode() const { return IsKey() ? Code() : KeyAction::None; }
  // A lock key or a modifier on its own.
  bool IsEmptyKey() const { return IsKey() && Key.Key.ScanCode == SCAN_NULL && Key.Key.UnicodeChar == CHAR_NULL; }

  ACTION_KIND Kind = ACTION_KIND::None;
  KEY_RECORD Key = {};
  UINT32 Ticks = 0;  // of 100 ms, since the last timer action
  MOUSE_ACTION_RECORD Click = {};
};

// Waits up to 50 ms for a key, and drops the repeats queued behind it. EFI_NOT_READY when none came.
EFI_STATUS ReadKeyWithTimeout(KEY_RECORD& Key);

class ActionObject {
 public:
  ActionObject();

  // The pending action, else the ticks counted so far, else a key. Null when no key comes within 50 ms. The action
  // stays pending until it is cleared.
  const ACTION* GetAction();
  void ClearAction() { mPending = {}; }
  // The source makes no clicks of its own: whoever owns a pointer hands them in.
  void PutAction(const ACTION& Action) { mPending = Action; }

 private:
  static void OnActionTimerTick(EFI_EVENT Event, void* Context);

  ACTION mPending;
  std::atomic<UINT32> mTicks = 0;
  ScopedEvent mTimer;
};
