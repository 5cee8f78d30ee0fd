#include "toolkit/containers/reorder_list_container.h"

#include "toolkit/input/focus.h"

namespace {

std::vector<UINT16> RecordRowOrder(std::span<CElement* const> Rows) {
  std::vector<UINT16> Ids;
  for (const CElement* Row : Rows)
    Ids.push_back(static_cast<UINT16>(Row->GetId()));
  return Ids;
}

}  // namespace

CReorderListContainer::CReorderListContainer(CElement* Parent)
    : CScrollingContainer(Parent, ListDirection::Horizontal), mLayout(new CReorderLayout) {
  mContent->SetLayoutObject(mLayout);
  mContent->AddAttachment(ChangeMask::Layout, *this, [this] { FitViewport(); });
}

void CReorderListContainer::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  mAxis = {mLayoutParameters.Direction.value_or(ListDirection::Horizontal)};
  mScrollBar->SetDirection(mAxis.Direction);
  mLayout->Axis = mAxis;
  mLayout->Start = mAxis.Scale(mLayoutParameters.ListStart);
  mLayout->Spacing = GetGap();
  mContent->RunLayoutObject();
  FitViewport();
}

void CReorderListContainer::FitViewport() {
  const AXIS Across = mAxis.Across();
  Across.SetSize(*mInner, Across.Size(*GetElement()) + mLayoutParameters.CrossExtra);
  CScrollingContainer::FitViewport();
  mAxis.SetSize(*mContent, mLayout->GetExtent());
}

void CReorderListContainer::SetText(ItemValue Value) {
  CWidget::SetText(std::move(Value));
  const std::span<const UINT16> Ids = mValue.AsOrder();
  const std::span<CElement* const> Rows = mLayout->GetItems();
  for (size_t Index = 0; Index < Ids.size() && Index < Rows.size(); ++Index)
    Rows[Index]->SetId(Ids[Index]);
}

void CReorderListContainer::CommitMove() {
  Settle();
  mContent->RunLayoutObject();
  mContent->SetPosition(0, 0);
}

void CReorderListContainer::OnPointerUp(const POINTER_EVENT&) {
  if (mLayout->GetItems().empty())
    return;
  mLayout->Drop(*mContent);
  Report(WidgetEventCode::Commit, ItemValue::Order(RecordRowOrder(mLayout->GetItems())));
}

// "+" moves the focused row towards the start, "-" towards the end, as a drag would.
bool CReorderListContainer::MoveFocusedRow(bool Forward) {
  CElement* Focused = FindFocusElement(FocusQuery::Current);
  CElement* Row = RowOf(Focused);
  if (!Row || !mLayout->MoveItem(*mContent, *Row, Forward))
    return false;
  Reveal(Focused);
  Report(WidgetEventCode::Commit, ItemValue::Order(RecordRowOrder(mLayout->GetItems())));
  return true;
}

bool CReorderListContainer::OnKey(KeyAction Action) {
  if (Action == KeyAction::Plus || Action == KeyAction::Minus) {
    MoveFocusedRow(Action == KeyAction::Minus);
    return true;
  }
  const std::optional<Heading> Direction = HeadingOf(Action);
  if (!Direction)
    return FocusEndOfPage(Action);
  if (CElement* Target = FindNeighbour(*Direction))
    RevealAndFocus(Target);
  else
    PostUp(Direction == Heading::Forward ? EventId::KeyDown : EventId::KeyUp);
  return true;
}

bool CReorderListContainer::TakesKey(KeyAction Action) const {
  if (Action == KeyAction::None || Action == KeyAction::Tab)
    return false;
  const bool Sideways = Action == KeyAction::Left || Action == KeyAction::Right;
  return Sideways != mAxis.IsVertical();
}

void CReorderListContainer::OnEvent(EventId Id) {
  if (Id == EventId::FocusGained)
    RecordFocusPath();
  else if (TakesKey(ActionOf(Id)))
    OnKey(ActionOf(Id));
  else if (Id != EventId::FocusLost)
    PostUp(Id);
}
