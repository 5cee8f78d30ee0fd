// Something drawn over the text screen that can be taken off again. Overlays may go in any order, and what others have
// written in the meantime stays.
#pragma once

#include <vector>

#include "platform/uefi/types.h"

class ScreenOverlay {
 public:
  ScreenOverlay(const ScreenOverlay&) = delete;
  ScreenOverlay& operator=(const ScreenOverlay&) = delete;

 protected:
  // Lies above all that exist.
  ScreenOverlay();
  // Shows again what was beneath.
  ~ScreenOverlay();

  // Replaces the overlay by what PaintOverlay writes, and marks the rows.
  void Repaint();

 private:
  struct CELL {
    bool operator==(const CELL&) const = default;

    CHAR16 Character;
    UINT8 Attribute;
  };

  struct COVERED_CELL {
    UINT16 Index;
    CELL Over;
    CELL Under;
  };

  virtual void PaintOverlay() = 0;

  // These two work on this overlay and all above it.
  void Lift();
  void Lay();

  ScreenOverlay* mAbove = nullptr;
  std::vector<COVERED_CELL> mCells;
};
