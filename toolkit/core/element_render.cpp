// An element's surface, and the area of the screen that its changes make dirty.
#include "toolkit/core/element.h"
#include "toolkit/core/loop.h"
#include "toolkit/render/invalidation.h"
#include "toolkit/render/surface.h"

using raster::IntRect;

namespace {

constexpr IntRect kEverywhere = IntRect{}.Inflated(1 << 29);

}  // namespace

void CElement::MarkForRender() {
  NotifyAttachments(ChangeMask::Render);
  mNeedsRender = true;
  RequestFrame(FrameStage::Render);
}

void CElement::InvalidateBounds() {
  if (InvalidateEnclosingGroups() && !GetInvalidationManager().IsScreenDirty())
    AddDirtyRect(GetPaintedArea());
}

void CElement::InvalidateGroupBitmap() {
  mGroupBitmap.reset();
}

// Drops the group bitmaps that show this element, and returns whether the screen shows it too.
bool CElement::InvalidateEnclosingGroups() {
  CElement* Element = this;
  while (Element->mVisible && Element->mParent) {
    Element = Element->mParent;
    Element->InvalidateGroupBitmap();
  }
  return Element->mVisible && Element == GetInvalidationManager().GetRoot();
}

// All that the element and its subtree may cover, before its own rotation.
IntRect CElement::GetPaintedArea() const {
  const IntRect Bounds = GetBounds();
  if (!mVisible || Bounds.IsEmpty())
    return {};
  IntRect Area = mGlow && mGlowSize > 0 ? Bounds.Inflated(mGlowSize) : Bounds;
  if (!ConfinesChildren()) {
    for (const CElement& Child : Children())
      Area = Area.Union(Child.RotatedArea(Child.GetPaintedArea()));
  }
  return Area;
}

// The area together with where the element's rotation takes it, and a pixel more for the filtered edges.
IntRect CElement::RotatedArea(const IntRect& Area) const {
  if (mRotation == 0 || Area.IsEmpty())
    return Area;
  const raster::Matrix Rotation = raster::Matrix::Rotation(static_cast<float>(mRotation), GetAbsPivot());
  return Area.Union(raster::RoundOut(Rotation.MapRect(raster::ToRect(Area))).Inflated(1));
}

// Follows the area up to the screen the way composition does: a group is cut out and then rotated, while a clip stays
// upright.
void CElement::AddDirtyRect(IntRect Area) const {
  Area = RotatedArea(Area);
  for (const CElement* Ancestor = mParent; Ancestor; Ancestor = Ancestor->mParent) {
    if (Ancestor->mGroupCache)
      Area = Area.Intersection(Ancestor->GetBounds());
    Area = Ancestor->RotatedArea(Area);
    if (Ancestor->mClipChildren)
      Area = Area.Intersection(Ancestor->GetBounds());
  }
  GetInvalidationManager().AddDirtyRect(Area);
}

void CElement::RenderCaches() {
  RenderCaches(kEverywhere);
}

// `InView` is the part of the screen that the clipping ancestors leave open.
void CElement::RenderCaches(const IntRect& InView) {
  if (CullOffscreen())
    return;
  mHoldsCaches = true;
  const IntRect Bounds = GetBounds();
  const IntRect Painted = RotatedArea(mGlow && mGlowSize > 0 ? Bounds.Inflated(mGlowSize) : Bounds);
  if (mNeedsRender && mHasContent && Painted.Intersects(InView))
    RenderSurface();

  // Below a rotation, screen rectangles no longer say what shows.
  IntRect ChildrenInView = mRotation != 0 ? kEverywhere : InView;
  if (ConfinesChildren() && mRotation == 0)
    ChildrenInView = ChildrenInView.Intersection(Bounds);
  if (ChildrenInView.IsEmpty())
    return;
  for (Ref<CElement> Child = mFirstChild; Child; Child = Child->mNextSibling)
    Child->RenderCaches(ChildrenInView);
}

void CElement::RenderSurface() {
  const IntRect OldInk = mSurface ? mSurface->GetInk() : IntRect{};
  if (!DrawSurface())
    DrawSurface();  // the controller gave the element a new size as it drew

  const IntRect Changed = OldInk.Union(mSurface ? mSurface->GetInk() : IntRect{});
  if (Changed.IsEmpty())
    return;
  InvalidateGroupBitmap();
  if (InvalidateEnclosingGroups())
    AddDirtyRect(Changed.Translated(mAbsX, mAbsY));
}

// Returns false when the controller gave the element a new size as it drew. A surface left without ink is not kept.
bool CElement::DrawSurface() {
  const int Width = mWidth;
  const int Height = mHeight;
  if (!mSurface && ShowsNothing()) {
    mNeedsRender = false;
    return true;
  }
  if (!mSurface)
    mSurface = std::make_unique<CSurface>(Width, Height);
  else if (!mKeepSurface)
    mSurface->Clear();
  mNeedsRender = false;

  raster::Canvas Canvas(mSurface->GetBitmap());
  if (mScale != 1)
    Canvas.Scale(mScale, mScale);
  if (mBackgroundColour != raster::kTransparent)
    Canvas.Fill(mBackgroundColour);
  if (mShowBackgroundImage && mBackgroundImage)
    Canvas.DrawBitmapRect(*mBackgroundImage, mBackgroundImage->Bounds(), raster::ToRect({0, 0, Width, Height}));
  const bool Opaque = mOpaqueSurface || raster::AlphaOf(mBackgroundColour) == raster::kOpaque;
  if (mController) {
    mDrawing = true;
    mController->Draw(Canvas);
    mDrawing = false;
  }

  if (Width != mWidth || Height != mHeight) {
    mSurface.reset();
    return false;
  }
  if (Opaque)
    mSurface->AssumeFullInk(true);
  else
    mSurface->AddInk(Canvas.DrawnBounds());
  if (mSurface->GetInk().IsEmpty())
    mSurface.reset();
  return true;
}

bool CElement::ShowsNothing() const {
  return mBackgroundColour == raster::kTransparent && !(mShowBackgroundImage && mBackgroundImage) &&
         (!mController || mController->DrawsNothing());
}

bool CElement::CullOffscreen() {
  const CInvalidationManager& Manager = GetInvalidationManager();
  const IntRect Screen = Manager.GetScreenRect();
  const IntRect Own = GetBounds();
  const bool Outside = Own.Right < 0 || Own.Bottom < 0 || Own.Left > Screen.Right || Own.Top > Screen.Bottom;
  if (mVisible && !(Outside && Manager.GetRoot()))
    return false;
  if (mHoldsCaches) {
    InvalidateEnclosingGroups();
    DropCaches();
  }
  return true;
}

void CElement::DropCaches() {
  mHoldsCaches = false;
  mNeedsRender = mNeedsRender || mSurface;
  mSurface.reset();
  InvalidateGroupBitmap();
  for (CElement& Child : Children())
    Child.DropCaches();
}

std::span<raster::Pixel> CElement::LockPixels() {
  mHasContent = true;
  mNeedsRender = false;  // rendering would wipe what the owner is about to draw
  if (!mSurface)
    mSurface = std::make_unique<CSurface>(mWidth, mHeight);
  mSurface->AssumeFullInk(mOpaqueSurface);
  InvalidateGroupBitmap();
  return mSurface->GetBitmap().Pixels();
}
