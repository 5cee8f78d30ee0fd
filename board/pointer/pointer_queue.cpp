#include "board/pointer/pointer_queue.h"

namespace board {
namespace {

POINTER_BUTTON_STATE ButtonStateOf(const TABLET_REPORT& Report) {
  if (Report.Buttons & TABLET_REPORT::kLeftButton)
    return POINTER_BUTTON_STATE::Left;
  if (Report.Buttons & TABLET_REPORT::kRightButton)
    return POINTER_BUTTON_STATE::Right;
  return Report.Buttons & TABLET_REPORT::kMiddleButton ? POINTER_BUTTON_STATE::Other : POINTER_BUTTON_STATE::None;
}

}  // namespace

void PointerQueue::Add(const TABLET_REPORT& Report) {
  // The pointer arrives before its buttons change, so that what gets pressed has been hovered first.
  if (Report.X != mNewest.X || Report.Y != mNewest.Y)
    Push({Report.X, Report.Y, mNewest.Buttons});

  const POINTER_READING Reading{Report.X, Report.Y, ButtonStateOf(Report)};
  if (Reading.Buttons != mNewest.Buttons)
    Push(Reading);

  // The reader notices only changes, so each notch ends before the next begins.
  const auto Notch = Report.Wheel > 0 ? POINTER_BUTTON_STATE::WheelUp : POINTER_BUTTON_STATE::WheelDown;
  for (int Left = Report.Wheel > 0 ? Report.Wheel : -Report.Wheel; Left > 0; --Left) {
    Push({Report.X, Report.Y, Notch});
    Push(Reading);
  }
}

POINTER_READING PointerQueue::Take() {
  if (mCount == 0)
    return mNewest;
  const POINTER_READING Oldest = mUnread[mFirst];
  mFirst = (mFirst + 1) % kCapacity;
  --mCount;
  return Oldest;
}

void PointerQueue::Push(const POINTER_READING& Reading) {
  const bool IsMove = Reading.Buttons == mNewest.Buttons;
  const bool ReplacesNewest = mCount == kCapacity || (mCount > 0 && IsMove && mNewestIsMove);
  if (!ReplacesNewest)
    ++mCount;
  mUnread[(mFirst + mCount - 1) % kCapacity] = mNewest = Reading;
  mNewestIsMove = IsMove;
}

}  // namespace board
