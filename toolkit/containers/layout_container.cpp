#include "toolkit/containers/layout_container.h"

#include "toolkit/input/focus.h"

CLayoutContainer::CLayoutContainer(CElement* Parent) : CPanelContainer(Parent), mLayout(new CDragFlowLayout) {
  mContent->SetLayoutObject(mLayout);
}

void CLayoutContainer::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  mLayout->Metrics = GetFlowMetrics();
  mContent->RunLayoutObject();
}

void CLayoutContainer::OnPointerUp(const POINTER_EVENT&) {
  mLayout->Drop(*mContent);
}

bool CLayoutContainer::OnKey(KeyAction Action) {
  FocusQuery Query;
  if (const std::optional<Heading> Direction = HeadingOf(Action))
    Query = Direction == Heading::Forward ? FocusQuery::Next : FocusQuery::Previous;
  else if (Action == KeyAction::Home || Action == KeyAction::End)
    Query = Action == KeyAction::Home ? FocusQuery::FirstEnabled : FocusQuery::LastEnabled;
  else
    return false;
  SetFocusElement(FindFocusElement(Query));
  return true;
}

// A tile turns the arrow keys into events before they can reach OnKey.
void CLayoutContainer::OnEvent(EventId Id) {
  if (!OnKey(ActionOf(Id)))
    CWidget::OnEvent(Id);
}
