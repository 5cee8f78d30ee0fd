#include "toolkit/containers/container.h"

#include "toolkit/containers/axis.h"
#include "toolkit/input/focus.h"

KeyAction ActionOf(EventId Id) {
  switch (Id) {
    case EventId::KeyLeft: return KeyAction::Left;
    case EventId::KeyRight: return KeyAction::Right;
    case EventId::KeyUp: return KeyAction::Up;
    case EventId::KeyDown: return KeyAction::Down;
    case EventId::KeyTab: return KeyAction::Tab;
    case EventId::KeyPageUp: return KeyAction::PageUp;
    case EventId::KeyPageDown: return KeyAction::PageDown;
    case EventId::KeyHome: return KeyAction::Home;
    case EventId::KeyEnd: return KeyAction::End;
    default: return KeyAction::None;
  }
}

std::optional<Heading> HeadingOf(KeyAction Action) {
  if (Action == KeyAction::Left || Action == KeyAction::Up)
    return Heading::Backward;
  if (Action == KeyAction::Right || Action == KeyAction::Down)
    return Heading::Forward;
  return std::nullopt;
}

void CContainer::RecordFocusPath() {
  CElement* Element = GetElement();
  // A handler further down may have moved the focus elsewhere, and a link that does not lead down would be a cycle.
  if (gLastFocusedElement != Element && Element->Contains(gLastFocusedElement))
    Element->SetLink(gLastFocusedElement);
  gLastFocusedElement = Element;
  PostUp(EventId::FocusGained);
  Element->UpdateChainMark();
}

CElement* CContainer::FindNeighbour(Heading Direction) const {
  const CElement* Link = GetElement()->GetLink();
  if (!Link)
    return FindWrapped(Direction);
  return Direction == Heading::Forward ? CElement::NextFocusable(Link->GetNextSibling())
                                       : CElement::PrevFocusable(Link->GetPrevSibling());
}

CElement* CContainer::FindWrapped(Heading Direction) const {
  return Direction == Heading::Forward ? CElement::NextFocusable(mContent->GetFirstChild())
                                       : CElement::PrevFocusable(mContent->GetLastChild());
}

bool CContainer::FocusNeighbour(Heading Direction, bool Wrap) {
  CElement* Target = FindNeighbour(Direction);
  if (!Target && Wrap)
    Target = FindWrapped(Direction);
  SetFocusElement(Target);
  return Target != nullptr;
}

bool CContainer::ReturnToPlace() {
  CElement* Parent = GetElement()->GetParent();
  if (!Parent || !Parent->GetLayoutObject())
    return false;
  Parent->GetLayoutObject()->ApplyItemOrder(*Parent);
  return true;
}

CPanelContainer::CPanelContainer(CElement* Parent) : CContainer(Parent) {
  mContent = new CElement(mInner);
}

FLOW_METRICS CPanelContainer::GetFlowMetrics() const {
  const LAYOUT_PARAMETERS& Design = mLayoutParameters;
  return {ScaleX(Design.InsetX), ScaleY(Design.InsetY), ScaleX(Design.SpacingX), ScaleY(Design.SpacingY)};
}

void CPanelContainer::FitHeightToContent() {
  if (GetElement()->GetAutoSizeHeight() && !std::exchange(mFitsContent, true))
    mContent->AddAttachment(ChangeMask::Layout, *this, [this] { OnHeightChanged(); });
  OnHeightChanged();
  GetElement()->AutoSize();
}

void CPanelContainer::OnWidthChanged() {
  CWidget::OnWidthChanged();
  kHorizontalAxis.SetSize(*mContent, mInner->GetWidth());
}

void CPanelContainer::OnHeightChanged() {
  if (mFitsContent)
    kVerticalAxis.SetSize(*mInner, MeasureContent());
  else
    CWidget::OnHeightChanged();
  kVerticalAxis.SetSize(*mContent, mInner->GetHeight());
}
