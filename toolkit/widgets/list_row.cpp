#include "toolkit/widgets/list_row.h"

namespace {

constexpr int kRightInset = 10;

}  // namespace

CListRow::CListRow(CElement* Parent) : CStaticText(Parent) {
  mLabel->SetWrapMode(WrapMode::LinesAtWords);
  mLabel->SetVerticalAlignment(TextAlignment::Centre);
  mLabel->SetRightInset(kRightInset);
  LabelElement().SetTextColour(raster::kWhite);
  GetElement()->SetHasContent(false);
  GetElement()->SetWidth(Parent->GetWidth());
  SetFocusable(true);
}

void CListRow::SetMarked(bool On) {
  mFocused = On;
  RefreshColours();
}

void CListRow::ApplyProperties(PropertyList Properties) {
  CStaticText::ApplyProperties(Properties);
  LabelElement().SetAutoSizeHeight(true);
  if (const CElement* Parent = GetElement()->GetParent())
    LabelElement().SetWidth(Parent->GetWidth());
}

CListRowItem::CListRowItem(CElement* Parent) : CListRow(Parent) {
  SetActionCallback([this] { Notify(WidgetEventCode::Commit); });
}

bool CListRowItem::OnKey(KeyAction Action) {
  if (Action != KeyAction::Enter)
    return Action != KeyAction::Tab && CListRow::OnKey(Action);
  if (IsEnabled())
    Activate();
  return true;
}
