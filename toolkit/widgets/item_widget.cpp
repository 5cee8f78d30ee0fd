#include "toolkit/widgets/item_widget.h"

void CItemWidget::SetState(WidgetState State) {
  CWidget::SetState(State);
  if (State != WidgetState::Hidden)
    RefreshColours();
}

void CItemWidget::OnHover(const POINTER_EVENT& Event) {
  if (!IsEnabled() || mHovered)
    return;
  CWidget::OnHover(Event);
  RefreshColours();
  OnPointerEntered(Event);
}

void CItemWidget::OnPointerLeave(const POINTER_EVENT& Event) {
  // A widget that was grayed under the pointer must still give the cursor back.
  if (!IsEnabled() && !mHovered)
    return;
  CWidget::OnPointerLeave(Event);
  RefreshColours();
  OnPointerLeft(Event);
}

void CItemWidget::OnFocusGained() {
  CWidget::OnFocusGained();
  RefreshColours();
}

void CItemWidget::OnFocusLost() {
  CWidget::OnFocusLost();
  RefreshColours();
}

void CItemWidget::OnWidthChanged() {
  CWidget::OnWidthChanged();
  for (CElement* Layer : mLayers)
    Layer->SetWidth(mInner->GetWidth());
}

void CItemWidget::OnHeightChanged() {
  CWidget::OnHeightChanged();
  for (CElement* Layer : mLayers)
    Layer->SetHeight(mInner->GetHeight());
}

void CActivatableWidget::OnClick(const POINTER_EVENT&) {
  if (IsEnabled())
    Activate();
}

bool CActivatableWidget::OnKey(KeyAction Action) {
  if (Action != KeyAction::Enter)
    return CItemWidget::OnKey(Action);
  if (IsEnabled())
    Activate();
  return true;
}
