// The interfaces through which keys and the pointer leave the input manager.
#pragma once

#include "engine/input/key_action.h"

class CKeyListener {
 public:
  virtual void OnKey(KeyAction Action) = 0;

 protected:
  ~CKeyListener() = default;
};

// Positions are screen pixels.
class CPointerListener {
 public:
  virtual void OnMove(int X, int Y) = 0;
  virtual void OnLeftDown(int /*X*/, int /*Y*/) {}
  virtual void OnLeftUp(int /*X*/, int /*Y*/) {}
  virtual void OnRightDown(int /*X*/, int /*Y*/) {}
  virtual void OnRightUp(int /*X*/, int /*Y*/) {}
  virtual void OnOtherButton(int /*X*/, int /*Y*/) {}
  // The press in progress ends here, and is no click.
  virtual void CancelPress() = 0;

 protected:
  ~CPointerListener() = default;
};
