// What a key or a click means to the control that receives it.
#pragma once

#include "platform/uefi/types.h"

struct KEY_RECORD;

enum class KeyAction : UINT32 {
  None = 0,
  Left = 1,
  Right = 2,
  Up = 3,
  Down = 4,
  PageUp = 5,
  PageDown = 6,
  Tab = 7,
  ShiftTab = 8,
  Enter = 9,  // also a left click
  Plus = 10,
  Minus = 11,
  Backspace = 12,
  Escape = 13,  // also a right click
  Letter = 14,
  Digit = 15,
  LetterK = 16,
  LetterM = 17,
  Home = 18,
  End = 19,
  PointerOther = 20,
  PointerDrag = 21,
  PointerSecondary = 22,
  Space = 24,
  ShowLastRow = 25,  // no key gives it: a list scrolls to its end and leaves the focus alone
};

KeyAction MapKeyToAction(const KEY_RECORD& Key);
