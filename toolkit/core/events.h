// What elements tell one another, and what the pointer tells them.
#pragma once

#include "platform/uefi/types.h"

class CElement;

// Given to a controller's OnEvent. Most climb the tree from one controller to the next until one acts on them.
enum class EventId : UINT32 {
  PopupClosed = 3,  // containers put the raised row back in its place
  FocusGained = 0x10001,
  FocusLost = 0x10002,
  HoverEnter = 0x10003,
  HoverLeave = 0x10004,
  DropDownClosed = 0x10009,

  RowNotice = 0x9001,  // goes no further than the setting row
  KeyLeft = 0x9006,
  KeyRight = 0x9007,
  KeyUp = 0x9008,
  KeyDown = 0x9009,
  ScrollFocusIntoView = 0x900C,
  KeyTab = 0x900D,
  CollapseAll = 0x900E,
  ExpandAll = 0x900F,
  KeyPageUp = 0x9010,
  KeyPageDown = 0x9011,
  KeyHome = 0x9012,
  KeyEnd = 0x9013,
};

// A pointer event climbs the tree unchanged, so its position stays relative to the element that got it first.
struct POINTER_EVENT {
  int X = 0;
  int Y = 0;
  CElement* Target = nullptr;  // what lies under the pointer, if anything; for OnPointerLeave, the element left
};
