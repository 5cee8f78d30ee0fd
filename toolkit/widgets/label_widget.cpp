#include "toolkit/widgets/label_widget.h"

#include <algorithm>

#include "toolkit/core/scale.h"

CTextLabel* NewWidgetLabel(CElement* Parent, TextAlignment Vertical) {
  auto* Label = new CTextLabel(Parent);
  Label->SetFontSize(ScaleY(kDefaultFontSize));
  Label->SetVerticalAlignment(Vertical);
  Label->GetElement()->SetTextColour(kDefaultTextColour);
  return Label;
}

CLabelWidget::CLabelWidget(CElement* Parent, TextAlignment Vertical)
    : CItemWidget(Parent), mLabel(NewWidgetLabel(mInner, Vertical)) {}

void CLabelWidget::OnWidthChanged() {
  CItemWidget::OnWidthChanged();
  if (!LabelElement().GetAutoSizeWidth())
    LabelElement().SetWidth(mInner->GetWidth());
}

void CLabelWidget::OnHeightChanged() {
  CItemWidget::OnHeightChanged();
  if (!LabelElement().GetAutoSizeHeight())
    LabelElement().SetHeight(mInner->GetHeight());
}

void CLabelWidget::FitToLabel(int LeastHeight) {
  const CElement& Label = LabelElement();
  const bool Empty = mLabel->GetText().empty();
  if (Label.GetAutoSizeHeight()) {
    const int Height = std::max(mInner->GetY() + Label.GetHeight() + mVMargin, LeastHeight);
    GetElement()->SetHeight(Empty ? 0 : Height);
  }
  if (Label.GetAutoSizeWidth())
    GetElement()->SetWidth(Empty ? 0 : mInner->GetX() + Label.GetWidth() + mHMargin);
}

void CLabelWidget::CentreLabel() {
  if (mLabel->GetVerticalAlignment() == TextAlignment::Centre && LabelElement().GetAutoSizeHeight())
    LabelElement().SetY(std::max((GetElement()->GetHeight() - LabelElement().GetHeight()) / 2 - mInner->GetY(), 0));
}

void CLabelWidget::ApplyLookToLabel(Look Which) {
  ApplyTextColour(LabelElement(), mLooks[Which].Text);
  if (Which == Look::Normal)
    GetElement()->SetBackgroundColour(mLooks[Which].Background);
  else
    ApplyBackground(*GetElement(), mLooks[Which].Background);
}
