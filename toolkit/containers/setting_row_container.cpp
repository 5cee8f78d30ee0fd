#include "toolkit/containers/setting_row_container.h"

#include <algorithm>

#include "toolkit/containers/axis.h"

namespace {

constexpr int kHighlightInset = 3;  // above and below

}  // namespace

CSettingRowContainer::CSettingRowContainer(CElement* Parent)
    : CPanelContainer(Parent), mHighlight(new CElement(mInner)), mLayout(new CFlowLayout) {
  mInner->SetClipChildren(false);  // a drop-down's list hangs out of the row
  mHighlight->LowerSelf();
  mHighlight->SetY(kHighlightInset);
  mContent->SetLayoutObject(mLayout);
}

void CSettingRowContainer::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    if (Property.Id == PropertyId::PartMode)
      mPartMode = Property.As<RowPartMode>();
  }
  mLayout->FromBottomRight = mPartMode == RowPartMode::ArrowsRightAligned;
  mLayout->Metrics = GetFlowMetrics();
  mContent->RunLayoutObject();
  FitHeightToContent();
}

void CSettingRowContainer::OnWidthChanged() {
  CPanelContainer::OnWidthChanged();
  kHorizontalAxis.SetSize(*mHighlight, mInner->GetWidth());
}

void CSettingRowContainer::OnHeightChanged() {
  CPanelContainer::OnHeightChanged();
  kVerticalAxis.SetSize(*mHighlight, std::max(mInner->GetHeight() - 2 * kHighlightInset, 0));
}

bool CSettingRowContainer::MovesAmongParts(EventId Id) const {
  if (Id == EventId::KeyTab)
    return mPartMode == RowPartMode::ArrowsAndTab;
  return (Id == EventId::KeyLeft || Id == EventId::KeyRight) && mPartMode != RowPartMode::None;
}

void CSettingRowContainer::OnEvent(EventId Id) {
  switch (Id) {
    case EventId::PopupClosed:
      ReturnToPlace();
      PostUp(Id);
      break;
    case EventId::RowNotice: break;
    case EventId::FocusGained: OnPartFocus(true); break;
    case EventId::FocusLost: OnPartFocus(false); break;
    case EventId::HoverEnter: ShowHighlight(true); break;
    case EventId::HoverLeave: ShowHighlight(mPartFocused); break;
    default:
      if (MovesAmongParts(Id))
        FocusNeighbour(Id == EventId::KeyLeft ? Heading::Backward : Heading::Forward, true);
      else
        PostUp(Id);
      break;
  }
}

void CSettingRowContainer::OnPartFocus(bool Gained) {
  mPartFocused = Gained;
  ShowHighlight(Gained);
  if (Gained)
    RecordFocusPath();
  else
    PostUp(EventId::FocusLost);
  Report(WidgetEventCode::RowFocus, Gained ? ItemValue() : ItemValue::Number(kRowFocusLost));
}

// The focused look's picture, where there is one, serves for the pointer too.
void CSettingRowContainer::ShowHighlight(bool On) {
  const LOOK_STYLE& Focused = mLooks[Look::Focused];
  if (Focused.Image.IsSet()) {
    if (On)
      Focused.Image.ShowOn(*GetElement());
    else
      GetElement()->SetShowBackgroundImage(false);
    return;
  }
  const raster::Argb Hover = mLooks[Look::Hover].Background;
  const raster::Argb Colour = !mPartFocused && Hover != raster::kTransparent ? Hover : Focused.Background;
  mHighlight->SetBackgroundColour(On ? Colour : raster::kTransparent);
  mHighlight->SetHasContent(On);  // a dark row keeps no surface for its highlight
}
