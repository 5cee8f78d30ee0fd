// Turns a tablet's reports into the readings of the pointer protocol, which shows one button at a time.
#pragma once

#include "platform/protocols/pointer_device.h"

namespace board {

#pragma pack(push, 1)
struct TABLET_REPORT {
  // Both coordinates lie below this.
  static constexpr UINT32 kRange = 0x8000;
  static constexpr UINT8 kLeftButton = 0x01;
  static constexpr UINT8 kRightButton = 0x02;
  static constexpr UINT8 kMiddleButton = 0x04;

  UINT8 Buttons;
  UINT16 X;
  UINT16 Y;
  INT8 Wheel;  // notches away from the user
};
#pragma pack(pop)

struct POINTER_READING {
  UINT16 X = TABLET_REPORT::kRange / 2;
  UINT16 Y = TABLET_REPORT::kRange / 2;
  POINTER_BUTTON_STATE Buttons = POINTER_BUTTON_STATE::None;
};

// The setup reads once per frame, and a frame can take longer than a click. So every change of the buttons waits here
// until it has been read, while a run of mere moves counts as its last.
class PointerQueue {
 public:
  void Add(const TABLET_REPORT& Report);
  // The oldest unread reading, or the newest one again.
  POINTER_READING Take();
  void DropUnread() { mCount = 0; }

 private:
  static constexpr UINTN kCapacity = 64;

  void Push(const POINTER_READING& Reading);

  POINTER_READING mUnread[kCapacity];
  UINTN mFirst = 0;
  UINTN mCount = 0;
  POINTER_READING mNewest;
  bool mNewestIsMove = false;
};

}  // namespace board
