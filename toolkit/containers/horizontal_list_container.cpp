#include "toolkit/containers/horizontal_list_container.h"

CHorizontalListContainer::CHorizontalListContainer(CElement* Parent)
    : CListContainer(Parent, ListDirection::Horizontal) {
  SetClassTag(kClassTag);
}

void CHorizontalListContainer::ApplyProperties(PropertyList Properties) {
  CListContainer::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    if (Property.Id == PropertyId::ActivateOnMove)
      mActivateOnMove = Property.Flag();
    else if (Property.Id == PropertyId::NoWrap)
      mNoWrap = Property.Flag();
  }
}

bool CHorizontalListContainer::OnKey(KeyAction Action) {
  const std::optional<Heading> Direction = HeadingOf(Action);
  return Direction ? Step(*Direction) : FocusEndOfPage(Action);
}

bool CHorizontalListContainer::Step(Heading Direction) {
  Weak<CElement> Target = FindNeighbour(Direction);
  if (!Target && !mNoWrap)
    Target = FindWrapped(Direction);
  if (!Target) {
    if (mNoWrap && Direction == Heading::Backward)
      PostUp(EventId::KeyLeft);
    return false;
  }
  RevealAndFocus(Target);
  if (mActivateOnMove && Target)
    Target->OnKey(KeyAction::Enter);
  return true;
}

void CHorizontalListContainer::OnEvent(EventId Id) {
  if (Id == EventId::KeyLeft || Id == EventId::KeyRight)
    OnKey(ActionOf(Id));
  else if (Id == EventId::FocusGained)
    RecordFocusPath();
  else
    PostUp(Id);
}
