// An element's position and size, and everything that follows from changing them.
#include <algorithm>

#include "toolkit/core/element.h"
#include "toolkit/core/loop.h"
#include "toolkit/render/invalidation.h"
#include "toolkit/render/surface.h"

namespace {

// Layouts settle in two or three rounds. The limit only stops one that never would.
constexpr int kMaxArrangeRounds = 8;

int AlignedPosition(Alignment Align, int Size, int ParentSize, int Margin) {
  switch (Align) {
    case Alignment::Centre: return (ParentSize - Size) / 2;
    case Alignment::Far: return ParentSize - Margin - Size;
    default: return Margin;
  }
}

// How far a span must move to lie inside another. The near edge wins when it cannot.
int ShiftInto(int Near, int Far, int OuterNear, int OuterFar) {
  if (Near < OuterNear)
    return OuterNear - Near;
  return Far > OuterFar ? OuterFar - Far : 0;
}

}  // namespace

bool CElement::ContainsPoint(int ScreenX, int ScreenY) const {
  return ScreenX >= mAbsX && ScreenX < mAbsX + mWidth && ScreenY >= mAbsY && ScreenY < mAbsY + mHeight;
}

bool CElement::IsOnScreen() const {
  return GetBounds().Intersects(GetInvalidationManager().GetScreenRect());
}

void CElement::SetX(int X) {
  Announce(ChangeMask::X, &CController::OnXChanged, MoveTo(X, mY));
}

void CElement::SetY(int Y) {
  Announce(ChangeMask::Y, &CController::OnYChanged, MoveTo(mX, Y));
}

void CElement::SetPosition(int X, int Y) {
  const bool MovesAcross = X != mX;
  const bool MovesDown = Y != mY;
  MoveTo(X, Y);
  Announce(ChangeMask::X, &CController::OnXChanged, MovesAcross);
  Announce(ChangeMask::Y, &CController::OnYChanged, MovesDown);
}

void CElement::SetPositionOrigin(CElement* Origin) {
  mPositionOrigin = Origin;
  SetPosition(mX, mY);
}

// Returns whether the relative position changed. The absolute one may change without it, when the origin has.
bool CElement::MoveTo(int X, int Y) {
  const bool Changed = X != mX || Y != mY;
  const CElement* Origin = mPositionOrigin;
  if (!Changed && mAbsX == X + (Origin ? Origin->mAbsX : 0) && mAbsY == Y + (Origin ? Origin->mAbsY : 0))
    return false;

  InvalidateBounds();
  mX = X;
  mY = Y;
  UpdateAbsolutePositions();
  InvalidateBounds();
  // What has come onto the screen needs a surface, and what has left it gives its own up.
  RequestFrame(FrameStage::Render);
  return Changed;
}

void CElement::UpdateAbsolutePositions() {
  const CElement* Origin = mPositionOrigin;
  mAbsX = mX + (Origin ? Origin->mAbsX : 0);
  mAbsY = mY + (Origin ? Origin->mAbsY : 0);
  for (CElement& Child : Children()) {
    if (Child.mPositionOrigin != this)
      Child.InvalidateEnclosingGroups();  // it does not move with its parent
    Child.UpdateAbsolutePositions();
  }
}

void CElement::SetWidth(int Width) {
  Resize(Width, mHeight, ChangeMask::Width, &CController::OnWidthChanged);
}

void CElement::SetHeight(int Height) {
  Resize(mWidth, Height, ChangeMask::Height, &CController::OnHeightChanged);
}

void CElement::SetSize(int Width, int Height) {
  SetWidth(Width);
  SetHeight(Height);
}

void CElement::Resize(int Width, int Height, ChangeMask Change, void (CController::*Notice)()) {
  const bool Changed = Width != mWidth || Height != mHeight;
  if (Changed) {
    InvalidateBounds();
    mWidth = Width;
    mHeight = Height;
    InvalidateBounds();
    if (!mDrawing)
      mSurface.reset();
    InvalidateGroupBitmap();
    MarkForRender();
  }
  Arrange();
  if (mParent)
    mParent->RunLayoutObject();
  ApplyAlignment();
  Announce(Change, Notice, Changed);
  if (mKeepInsideClip)
    KeepInsideClipAncestor();
}

void CElement::Announce(ChangeMask Change, void (CController::*Notice)(), bool Changed) {
  NotifyAttachments(Change);
  if (mController)
    (mController.Get()->*Notice)();
  if (Changed && mParent)
    mParent->Layout(!mFixedPosition);
}

void CElement::SetHAlign(Alignment Align) {
  mHAlign = Align;
  ApplyAlignment();
  MarkForRender();
}

void CElement::SetVAlign(Alignment Align) {
  mVAlign = Align;
  ApplyAlignment();
  MarkForRender();
}

void CElement::ApplyAlignment() {
  if (mParent && mHAlign != Alignment::None)
    SetX(AlignedPosition(mHAlign, mWidth, mParent->mWidth, mHMargin));
  if (mParent && mVAlign != Alignment::None)
    SetY(AlignedPosition(mVAlign, mHeight, mParent->mHeight, mVMargin));
  for (CElement& Child : Children())
    Child.ApplyAlignment();
}

void CElement::AutoSize() {
  if (!mAutoSizeBoth && !mAutoSizeWidth && !mAutoSizeHeight)
    return;
  int Right = 0;
  int Bottom = 0;
  for (const CElement& Child : Children()) {
    if (!Child.mVisible)
      continue;
    Right = std::max(Right, Child.mX + Child.mWidth);
    Bottom = std::max(Bottom, Child.mY + Child.mHeight);
  }
  const int Width = mAutoSizeMarginA + mAutoSizeMarginB + Right;
  if ((mAutoSizeBoth || mAutoSizeWidth) && Width != mWidth)
    SetWidth(Width);
  if ((mAutoSizeBoth || mAutoSizeHeight) && Bottom != mHeight)
    SetHeight(Bottom);
}

void CElement::SetLayoutObject(CLayoutObject* Layout) {
  if (!Layout)
    return;
  mLayoutObject = Layout;
  Arrange();
}

void CElement::RunLayoutObject() {
  Arrange();
  NotifyAttachments(ChangeMask::Layout);
}

void CElement::Layout(bool AndArrange) {
  if (mArranging)
    mArrangeAgain = true;
  else
    AutoSize();
  if (AndArrange)
    RunLayoutObject();
}

// Every child that the layout moves asks for a new layout. Those requests are served together, in a further round.
void CElement::Arrange() {
  if (!mLayoutObject)
    return;
  if (std::exchange(mArranging, true)) {
    mArrangeAgain = true;
    return;
  }
  for (int Round = 0; Round < kMaxArrangeRounds; ++Round) {
    mArrangeAgain = false;
    mLayoutObject->Arrange(*this);
    if (!mArrangeAgain)
      break;
    AutoSize();
  }
  mArranging = false;
}

// When a list's last row comes or goes no other row moves, so nothing else would give the list its new size.
void CElement::ArrangeAfterChildChange() {
  RunLayoutObject();
  if (mLayoutObject)
    Layout(false);
}

void CElement::SetVisible(bool Visible) {
  const bool Changed = Visible != mVisible;
  SetComposition(mVisible, Visible);
  MarkForRender();
  Arrange();
  if (mParent && Changed)
    mParent->ArrangeAfterChildChange();
  else if (mParent)
    mParent->RunLayoutObject();
}

CElement* CElement::GetClipAncestor() const {
  for (CElement* Ancestor = mParent; Ancestor; Ancestor = Ancestor->mParent) {
    if (Ancestor->mClipChildren)
      return Ancestor;
  }
  return GetInvalidationManager().GetRoot();
}

void CElement::KeepInsideClipAncestor() {
  const CElement* Ancestor = GetClipAncestor();
  if (!Ancestor)
    return;
  const raster::IntRect Clip = Ancestor->GetBounds();
  const raster::IntRect Own = GetBounds();
  const int Across = ShiftInto(Own.Left, Own.Right, Clip.Left, Clip.Right);
  const int Down = ShiftInto(Own.Top, Own.Bottom, Clip.Top, Clip.Bottom);
  if (Across != 0 || Down != 0)
    SetPosition(mX + Across, mY + Down);
}
