#include "toolkit/containers/scroll_bar.h"

#include <algorithm>

namespace {

constexpr int kThumbInset = 7;
constexpr int kThumbWidth = 3;
constexpr int kShortestThumb = 10;

}  // namespace

CScrollBar::CScrollBar(CElement* Parent, ListDirection Direction) : CController(Parent) {
  SetDirection(Direction);
  GetElement()->SetClipChildren(true);
  GetElement()->SetHitTestable(true);
  GetElement()->SetHasContent(true);
}

void CScrollBar::SetDirection(ListDirection Direction) {
  mAxis = {Direction};
  mScroller.SetAxes(mAxis.IsVertical() ? DragAxes::Vertical : DragAxes::Horizontal);
}

void CScrollBar::Attach(CElement* Content) {
  mContent = Content;
  mScroller.SetTarget(Content);
  UpdateRanges();
  Content->AddAttachment(ChangeMask::Size, *this, [this] { OnContentResized(); });
  Content->AddAttachment(ChangeMask::Y, *this, [this] { OnContentMoved(); });
}

LIMITS CScrollBar::GetRange(AXIS Axis) const {
  return {std::min(Axis.Size(*GetElement()) - Axis.Size(*mContent), 0), 0};
}

void CScrollBar::UpdateRanges() {
  if (mContent)
    mScroller.SetLimits(GetRange(kHorizontalAxis), GetRange(kVerticalAxis));
}

// Content that has shrunk is pulled back, so that the view does not show the emptiness behind its end.
void CScrollBar::OnContentResized() {
  if (!mContent || !GetElement())
    return;
  UpdateRanges();
  mAxis.SetPosition(*mContent, GetRange(mAxis).Clamp(mAxis.Position(*mContent)));
  OnContentMoved();
}

void CScrollBar::OnContentMoved() {
  if (GetElement() && GetThumb() != mDrawnThumb)
    GetElement()->MarkForRender();
}

int CScrollBar::ScrollBy(int Distance) {
  if (!mContent)
    return 0;
  StopFling();
  const int From = mAxis.Position(*mContent);
  const int To = GetRange(mAxis).Clamp(From + Distance);
  mAxis.SetPosition(*mContent, To);
  return To - From;
}

raster::IntRect CScrollBar::GetThumb() const {
  const int View = GetElement()->GetHeight();
  if (!mAxis.IsVertical() || !mContent || View <= 0 || mContent->GetHeight() <= View)
    return {};
  const int Content = mContent->GetHeight();
  const int Length = std::max(View - (Content - View) * View / Content, std::min(kShortestThumb, View));
  const int Top = std::min(-mContent->GetY() * View / Content, View - Length);
  return raster::IntRect::FromSize(GetElement()->GetWidth() - kThumbInset - kThumbWidth, Top, kThumbWidth, Length);
}

void CScrollBar::Draw(raster::Canvas& Canvas) {
  mDrawnThumb = GetThumb();
  if (!mDrawnThumb.IsEmpty())
    Canvas.DrawRect(raster::ToRect(mDrawnThumb), {.Colour = raster::kWhite});
}

// Its element is the whole view, so a surface for a list that does not scroll would be as large as the list.
bool CScrollBar::DrawsNothing() {
  mDrawnThumb = GetThumb();
  return mDrawnThumb.IsEmpty();
}

void CScrollBar::OnPointerDown(const POINTER_EVENT&) {
  mScroller.Start();
}

void CScrollBar::OnPointerUp(const POINTER_EVENT& Event) {
  mScroller.Fling();
  CController::OnPointerUp(Event);
}

void CScrollBar::OnEvent(EventId Id) {
  switch (Id) {
    case EventId::PopupClosed:
    case EventId::FocusGained:
    case EventId::FocusLost:
    case EventId::ScrollFocusIntoView:
    case EventId::KeyLeft:
    case EventId::KeyRight:
    case EventId::KeyUp:
    case EventId::KeyDown:
    case EventId::KeyTab:
    case EventId::KeyPageUp:
    case EventId::KeyPageDown:
    case EventId::KeyHome:
    case EventId::KeyEnd: GetElement()->PostEventToAncestor(Id); break;
    default: break;
  }
}
