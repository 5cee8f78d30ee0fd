// A controller with a box: it draws a shadow, a border and a fill, keeps a clipping inner element for its content, and
// can be moved, resized or scrolled with the pointer.
#pragma once

#include "toolkit/core/element.h"
#include "toolkit/motion/drag.h"
#include "toolkit/motion/kinetic_scroller.h"

class CControl : public CController {
 public:
  explicit CControl(CElement* Parent);

  CElement* GetInnerElement() const { return mInner; }
  CDragTracker& GetDragTracker() { return mDragTracker; }

  void Draw(raster::Canvas& Canvas) override;
  void OnPointerDown(const POINTER_EVENT& Event) override;
  void OnPointerUp(const POINTER_EVENT& Event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  CControl* AsControl() override { return this; }

  // What a press starts. The first that is on wins; with none, the press goes to the parent.
  bool Draggable = false;
  bool Resizable = false;
  bool Kinetic = false;

 protected:
  // Of the inner element, on both sides.
  void SetMargins(int Horizontal, int Vertical);
  void SetBoxColours(raster::Argb Border, raster::Argb Fill);
  void SetBoxDrawn(bool On);
  // The border and the fill of Draw's box, inset in Bounds as the control's own box is. A colour of 0 draws nothing.
  void DrawBox(raster::Canvas& Canvas, const raster::IntRect& Bounds, raster::Argb Border, raster::Argb Fill) const;

  int mHMargin = 30;
  int mVMargin = 30;
  raster::Argb mFillColour = 0x80FFFFFF;
  raster::Argb mBorderColour = 0xFF404040;
  raster::Argb mShadowColour = raster::kBlack;
  int mCornerRadius = 5;
  int mInset = 10;  // from the element's edges to the box, which leaves room for the shadow
  CElement* mInner = nullptr;

 private:
  CDragTracker mDragTracker;
  CDragResizer mDragResizer;
  CKineticScroller mScroller;
};
