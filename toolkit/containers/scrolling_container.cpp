#include "toolkit/containers/scrolling_container.h"

#include "toolkit/input/focus.h"

CScrollingContainer::CScrollingContainer(CElement* Parent, ListDirection Direction)
    : CContainer(Parent), mAxis{Direction}, mScrollBar(new CScrollBar(mInner, Direction)) {
  mContent = new CElement(mScrollBar->GetElement());
  mScrollBar->Attach(mContent);
}

void CScrollingContainer::OnWidthChanged() {
  CWidget::OnWidthChanged();
  FitViewport();
}

void CScrollingContainer::OnHeightChanged() {
  CWidget::OnHeightChanged();
  FitViewport();
}

void CScrollingContainer::FitViewport() {
  for (const AXIS Axis : {kHorizontalAxis, kVerticalAxis})
    Axis.SetSize(*mScrollBar->GetElement(), Axis.Size(*mInner));
  mAxis.Across().SetSize(*mContent, mAxis.Across().Size(*mInner));
}

int CScrollingContainer::ScrollBy(int Distance) {
  Settle();
  return mScrollBar->ScrollBy(Distance);
}

CElement* CScrollingContainer::RowOf(CElement* Element) const {
  while (Element && Element->GetParent() != mContent)
    Element = Element->GetParent();
  return Element;
}

void CScrollingContainer::Settle() {
  mScrollBar->StopFling();
  FinishScrollAnimation();
}

void CScrollingContainer::SlideToEdge(const CElement& Row, ScrollEdge Edge) {
  Settle();
  AnimateScrollToChild(*mContent, Row, *mInner, GetGap(), mAxis.Direction, Edge);
}

void CScrollingContainer::Reveal(CElement* Element, bool Animated) {
  const CElement* Row = RowOf(Element);
  if (!Row)
    return;
  Settle();
  const CElement& Shown = mAxis.Size(*Row) <= mAxis.Size(*mInner) ? *Row : *Element;
  if (mAxis.NearEdge(Shown) < mAxis.NearEdge(*mInner))
    SlideToEdge(Shown, ScrollEdge::Near);
  else if (mAxis.FarEdge(Shown) > mAxis.FarEdge(*mInner))
    SlideToEdge(Shown, ScrollEdge::Far);
  if (!Animated)
    Settle();
}

void CScrollingContainer::RevealAndFocus(CElement* Element) {
  Reveal(Element);
  SetFocusElement(Element);
}

bool CScrollingContainer::FocusEndOfPage(KeyAction Action) {
  if (Action != KeyAction::Home && Action != KeyAction::End)
    return false;
  if (Action == KeyAction::Home)
    Reveal(mContent->GetFirstChild());
  RevealAndFocus(FindFocusElement(Action == KeyAction::Home ? FocusQuery::FirstEnabled : FocusQuery::LastEnabled));
  return true;
}

CListContainer::CListContainer(CElement* Parent, ListDirection Direction)
    : CScrollingContainer(Parent, Direction), mLayout(new CListLayout(Direction)) {
  mContent->SetAutoSizeHeight(mAxis.IsVertical());
  mContent->SetAutoSizeWidth(!mAxis.IsVertical());
  mContent->SetLayoutObject(mLayout);
}

void CListContainer::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  mLayout->Start = mAxis.Scale(mLayoutParameters.ListStart);
  mLayout->Spacing = GetGap();
  mContent->RunLayoutObject();
}
