// A viewport: it clips its content, lets it be dragged and flung within its limits, and shows the position as a thin
// thumb at its right edge.
#pragma once

#include "toolkit/containers/axis.h"
#include "toolkit/motion/kinetic_scroller.h"

class CScrollBar final : public CController {
 public:
  CScrollBar(CElement* Parent, ListDirection Direction);

  // Content is a child of the scroll bar's element.
  void Attach(CElement* Content);
  void SetDirection(ListDirection Direction);
  // Moves the content at once, as far as its limits allow, and returns how far that was. Ends a fling.
  int ScrollBy(int Distance);
  void StopFling() { mScroller.Halt(); }

  // In the element's own coordinates. Empty when there is nothing to scroll, and for a horizontal bar.
  raster::IntRect GetThumb() const;

  void Draw(raster::Canvas& Canvas) override;
  bool DrawsNothing() override;
  void OnPointerDown(const POINTER_EVENT& Event) override;
  void OnPointerUp(const POINTER_EVENT& Event) override;
  void OnWidthChanged() override { UpdateRanges(); }
  void OnHeightChanged() override { UpdateRanges(); }
  void OnEvent(EventId Id) override;

 private:
  LIMITS GetRange(AXIS Axis) const;
  void UpdateRanges();
  void OnContentResized();
  void OnContentMoved();

  AXIS mAxis;
  CKineticScroller mScroller;
  Weak<CElement> mContent;
  raster::IntRect mDrawnThumb;
};
