// The roots of the text-mode popups, pages and controls.
#pragma once

#include "forms/text/objects/action_object.h"

class BaseObject {
 public:
  BaseObject() = default;
  virtual ~BaseObject() = default;
  BaseObject(const BaseObject&) = delete;
  BaseObject& operator=(const BaseObject&) = delete;

  // Draws into the text screen buffer and marks the rows. Whoever runs the loop flushes.
  virtual EFI_STATUS Draw() { return EFI_SUCCESS; }
  // EFI_UNSUPPORTED leaves the action to the next object.
  virtual EFI_STATUS HandleAction(const ACTION&) { return EFI_UNSUPPORTED; }
};

// For measures, which stop at zero on a screen that is too small.
constexpr UINTN Less(UINTN Measure, UINTN Amount) {
  return Measure > Amount ? Measure - Amount : 0;
}

// In text cells.
struct TEXT_RECT {
  bool Contains(const MOUSE_ACTION_RECORD& Click) const {
    return Click.Column >= Column && Click.Column < Column + Width && Click.Row >= Row && Click.Row < Row + Height;
  }
  UINTN LastColumn() const { return Column + Less(Width, 1); }
  UINTN LastRow() const { return Row + Less(Height, 1); }

  UINTN Column = 0;
  UINTN Row = 0;
  UINTN Width = 0;
  UINTN Height = 0;
};

// An object with a place on the screen and colours.
class ControlObject : public BaseObject {
 public:
  const TEXT_RECT& Rect() const { return mRect; }
  void SetPosition(UINTN Column, UINTN Row) { mRect = {Column, Row, mRect.Width, mRect.Height}; }
  void SetDimensions(UINTN Width, UINTN Height) { mRect = {mRect.Column, mRect.Row, Width, Height}; }

  // The background is in the high nibble. A colour of 0 is left as it was.
  void SetAttributes(UINT8 Foreground, UINT8 Background) {
    mForeground = Foreground != 0 ? Foreground : mForeground;
    mBackground = Background != 0 ? Background : mBackground;
  }

 protected:
  UINT8 Attribute() const { return mForeground | mBackground; }

  TEXT_RECT mRect;
  UINT8 mForeground = 0;
  UINT8 mBackground = 0;
};
