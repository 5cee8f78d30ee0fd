#include "toolkit/render/compositor.h"

#include "platform/raster/box_blur.h"
#include "toolkit/render/surface.h"

using raster::IntRect;

namespace {

constexpr int kBackdropBlurRadius = 10;

// Stands for the area to paint below a rotation, where screen rectangles no longer say what is hit.
constexpr IntRect kEverywhere = IntRect{}.Inflated(1 << 29);

bool Encloses(const IntRect& Outer, const IntRect& Inner) {
  return Outer.Intersection(Inner) == Inner;
}

}  // namespace

CCompositor::CCompositor(raster::Bitmap& Target, const IntRect& Extent) : mCanvas(Target), mExtent(Extent) {
  mCanvas.Translate(static_cast<float>(-Extent.Left), static_cast<float>(-Extent.Top));
}

void CCompositor::ComposeFrame(CElement& Root, raster::Bitmap& Frame, const IntRect& Area) {
  CCompositor Compositor(Frame, Frame.Bounds());
  Compositor.mMayBlur = true;
  Compositor.mCover = Compositor.FindCover(Root, Area);
  if (!Compositor.mCover)
    Frame.Erase(Area, raster::kBlack);
  Compositor.mCanvas.ClipRect(raster::ToRect(Area));
  Compositor.Compose(Root, Area, raster::kOpaque);
}

bool CCompositor::BlursBackdrop(const CElement& Element) {
  if (!Element.mVisible)
    return false;
  for (const CElement& Child : Element.Children()) {
    if (BlursBackdrop(Child))
      return true;
  }
  return Element.mBlurBackdrop;
}

bool CCompositor::IsComposed(const CElement& Element) const {
  return Element.mVisible && Element.GetBounds().Intersects(mExtent);
}

// Pages are stacked and never hidden, so most of the tree usually lies under the top page's background.
const CElement* CCompositor::FindCover(const CElement& Element, const IntRect& Area) const {
  if (!IsComposed(Element) || Element.mAlpha != raster::kOpaque || Element.mRotation != 0 || Element.mGroupCache)
    return nullptr;
  const bool Spans = Encloses(Element.GetBounds(), Area);
  if (!Spans && Element.mClipChildren)
    return nullptr;
  for (const CElement* Child = Element.mLastChild; Child; Child = Child->mPrevSibling) {
    if (const CElement* Cover = FindCover(*Child, Area))
      return Cover;
  }
  const bool Opaque = Element.mSurface && Element.mSurface->GetBitmap().IsOpaque() && !Element.mColourMatrixOn;
  return Spans && Opaque ? &Element : nullptr;
}

void CCompositor::Compose(CElement& Element, IntRect Area, UINT8 ParentAlpha) {
  if (!IsComposed(Element) || (mCover && !Element.Contains(mCover)))
    return;
  if (&Element == mCover)
    mCover = nullptr;
  if (Element.mBlurBackdrop && mMayBlur)
    raster::BoxBlur(mCanvas.Target(), kBackdropBlurRadius);

  const UINT8 Alpha = static_cast<UINT8>(ParentAlpha * Element.mAlpha / raster::kOpaque);
  if (Element.mClipChildren)
    Area = Area.Intersection(Element.GetBounds());
  if (Alpha == 0 || Area.IsEmpty())
    return;
  if (!Element.mClipChildren && Element.mRotation == 0) {
    Paint(Element, Area, Alpha);
    return;
  }

  const raster::SavedState Saved(mCanvas);
  if (Element.mClipChildren)
    mCanvas.ClipRect(raster::ToRect(Element.GetBounds()));
  if (Element.mRotation != 0) {
    mCanvas.Rotate(static_cast<float>(Element.mRotation), Element.GetAbsPivot());
    Area = kEverywhere;
  }
  Paint(Element, Area, Alpha);
}

void CCompositor::Paint(CElement& Element, const IntRect& Area, UINT8 Alpha) {
  if (Element.mGroupCache) {
    if (!Element.mGroupBitmap)
      BuildGroupBitmap(Element);
    Blend(*Element.mGroupBitmap, Element, Area, {.Alpha = Alpha});
    return;
  }
  if (Element.mSurface && !mCover) {
    const raster::ColourMatrix* Filter = Element.mColourMatrixOn ? Element.mColourMatrix.get() : nullptr;
    Blend(*Element.mSurface, Element, Area, {.Alpha = Alpha, .Filter = Filter});
  }
  for (CElement& Child : Element.Children())
    Compose(Child, Area, Alpha);
}

// The source does not depend on the area to paint, so a partial repaint gives the same pixels as a full one.
void CCompositor::Blend(const CSurface& Surface, const CElement& Element, const IntRect& Area,
                        const raster::BitmapPaint& Style) {
  const IntRect Destination = Surface.GetInk().Translated(Element.mAbsX, Element.mAbsY);
  if (Destination.Intersects(Area))
    mCanvas.DrawBitmapRect(Surface.GetBitmap(), Surface.GetInk(), raster::ToRect(Destination), Style);
}

// The element's own alpha and rotation are applied when the finished bitmap is blended.
void CCompositor::BuildGroupBitmap(CElement& Element) {
  auto Group = std::make_unique<CSurface>(Element.mWidth, Element.mHeight);
  const IntRect Bounds = Element.GetBounds();
  CCompositor Compositor(Group->GetBitmap(), Bounds);
  if (Element.mSurface)
    Compositor.Blend(*Element.mSurface, Element, Bounds, {});
  for (CElement& Child : Element.Children())
    Compositor.Compose(Child, Bounds, raster::kOpaque);
  Group->AssumeFullInk(false);
  Element.mGroupBitmap = std::move(Group);
}
