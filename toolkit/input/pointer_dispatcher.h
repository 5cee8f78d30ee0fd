// Turns the pointer's moves and buttons into hover, press, drag, release and click events on elements.
#pragma once

#include <optional>
#include <vector>

#include "toolkit/core/element.h"
#include "toolkit/input/listeners.h"

class CPointerDispatcher final : public CPointerListener {
 public:
  CPointerDispatcher();

  // The element that is hit-tested. Popping brings back the one before it.
  void PushRoot(CElement* Root);
  void PopRoot();

  void OnMove(int X, int Y) override;
  void OnLeftDown(int X, int Y) override;
  void OnLeftUp(int X, int Y) override;
  void OnRightDown(int X, int Y) override;
  void OnRightUp(int X, int Y) override;
  void OnOtherButton(int X, int Y) override;
  void CancelPress() override;

 private:
  struct POSITION {
    int X;
    int Y;
  };

  CElement* ActiveRoot() const;
  Ref<CElement> Hit(int X, int Y) const;

  std::vector<Weak<CElement>> mRoots;
  Weak<CElement> mPressed;
  Weak<CElement> mHover;
  std::optional<POSITION> mPress;  // until the pointer moves, after which its release is no click
};

CPointerDispatcher& GetPointerDispatcher();
