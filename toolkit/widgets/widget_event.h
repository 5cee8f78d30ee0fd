// How a widget tells its owner what the user did.
#pragma once

#include "engine/input/key_action.h"
#include "toolkit/widgets/item_value.h"

class CWidget;

// A key that a widget offers to its owner has its KeyAction as the code. So Enter reads as Commit and Esc as Cancel.
enum class WidgetEventCode : UINT32 {
  RowFocus = 3,  // no value when a setting row gains the focus, kRowFocusLost when it loses it
  Commit = 9,    // a click, or a new value
  Cancel = 13,
  Tick = 23,  // a timer, or a date or time editor with kPauseRefresh or kResumeRefresh
  FocusGained = 26,
  FocusLost = 27,
  PointerEntered = 28,
  PointerLeft = 29,
  PageFocused = 30,  // the value is the item that has the focus
  EditStarted = 31,
  TextClicked = 32,
};

inline constexpr UINT64 kRowFocusLost = 3;
inline constexpr UINT64 kPauseRefresh = 3001;
inline constexpr UINT64 kResumeRefresh = 3002;
// What an owner puts in place of a password's character to have it dropped. 0 does the same.
inline constexpr CHAR16 kRejectedCharacter = 0x2000;

struct WIDGET_EVENT {
  constexpr WIDGET_EVENT(WidgetEventCode Event) : Code(Event) {}
  constexpr WIDGET_EVENT(KeyAction Key) : Code(static_cast<WidgetEventCode>(Key)) {}

  constexpr KeyAction Action() const { return static_cast<KeyAction>(Code); }

  WidgetEventCode Code;
};

// The value is empty for events that have none. For a key it is also the owner's answer: a page takes a number other
// than 0 as "handled", and a password box types the character that comes back. The callback may destroy the sender.
using WIDGET_CALLBACK = void (*)(WidgetItemId Item, const WIDGET_EVENT& Event, ItemValue& Value, CWidget& Sender);
