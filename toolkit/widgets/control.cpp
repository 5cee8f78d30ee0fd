#include "toolkit/widgets/control.h"

namespace {

constexpr int kShadowClearance = 2;

}  // namespace

CControl::CControl(CElement* Parent) {
  CreateElement(Parent);
  CElement* Element = GetElement();
  Element->SetHasContent(true);
  mDragTracker.Target = Element;
  mDragResizer.Target = Element;
  mScroller.SetTarget(Element);

  mInner = new CElement(Element);
  mInner->SetClipChildren(true);
  mInner->SetPosition(mHMargin, mVMargin);
}

void CControl::SetMargins(int Horizontal, int Vertical) {
  mHMargin = Horizontal;
  mVMargin = Vertical;
  mInner->SetPosition(Horizontal, Vertical);
}

void CControl::SetBoxColours(raster::Argb Border, raster::Argb Fill) {
  if (Border == mBorderColour && Fill == mFillColour)
    return;
  mBorderColour = Border;
  mFillColour = Fill;
  GetElement()->MarkForRender();
}

void CControl::SetBoxDrawn(bool On) {
  GetElement()->SetShadowOn(On);
  GetElement()->SetBorderOn(On);
  GetElement()->SetFillOn(On);
}

void CControl::Draw(raster::Canvas& Canvas) {
  const CElement& Element = *GetElement();
  const raster::IntRect Bounds{0, 0, Element.GetWidth(), Element.GetHeight()};
  if (Element.GetShadowOn()) {
    const raster::MaskBlur Blur{mInset - kShadowClearance, raster::BlurStyle::Outer};
    Canvas.DrawRoundRect(raster::ToRect(Bounds.Inflated(-mInset)), static_cast<float>(mCornerRadius),
                         {.Colour = mShadowColour, .AntiAlias = true, .Blur = Blur});
  }
  DrawBox(Canvas, Bounds, Element.GetBorderOn() ? mBorderColour : raster::kTransparent,
          Element.GetFillOn() ? mFillColour : raster::kTransparent);
}

void CControl::DrawBox(raster::Canvas& Canvas, const raster::IntRect& Bounds, raster::Argb Border,
                       raster::Argb Fill) const {
  const raster::Rect Box = raster::ToRect(Bounds.Inflated(-mInset));
  const auto Radius = static_cast<float>(mCornerRadius);
  if (Border != raster::kTransparent) {
    // Around the box and on whole pixels, so that it is sharp and the fill does not cover half of it.
    Canvas.DrawRoundRect(mInset > 0 ? Box.Inflated(0.5F) : Box, Radius,
                         {.Colour = Border, .AntiAlias = true, .Style = raster::PaintStyle::Stroke, .StrokeWidth = 1});
  }
  if (Fill != raster::kTransparent)
    Canvas.DrawRoundRect(Box, Radius, {.Colour = Fill, .AntiAlias = true});
}

void CControl::OnPointerDown(const POINTER_EVENT& Event) {
  if (Draggable) {
    GetElement()->RaiseSelf();
    mDragTracker.Start();
  } else if (Resizable) {
    mDragResizer.Start();
  } else if (Kinetic) {
    mScroller.Start();
  } else {
    CController::OnPointerDown(Event);
  }
}

void CControl::OnPointerUp(const POINTER_EVENT& Event) {
  if (Draggable) {
    mDragTracker.Stop();
    CController::OnPointerUp(Event);  // the container decides where the dragged child lands
  } else if (Resizable) {
    mDragResizer.Stop();
  } else if (Kinetic) {
    mScroller.Fling();
  } else {
    CController::OnPointerUp(Event);
  }
}

// An element that sizes itself takes the inner element's far edge as its own. Unless the two agree on that edge, each
// resizes the other for ever.
void CControl::OnWidthChanged() {
  const CElement& Element = *GetElement();
  const bool Follows = Element.GetAutoSizeWidth() || Element.GetAutoSizeBoth();
  mInner->SetWidth(Element.GetWidth() - (Follows ? mInner->GetX() : 2 * mHMargin));
}

void CControl::OnHeightChanged() {
  const CElement& Element = *GetElement();
  const bool Follows = Element.GetAutoSizeHeight() || Element.GetAutoSizeBoth();
  mInner->SetHeight(Element.GetHeight() - (Follows ? mInner->GetY() : 2 * mVMargin));
}
