/*
 * Keeps one paint bar inside the widget as a line that follows its width and stays at half its
 * height.
 */
#include "toolkit/widgets/separator.h"

#include "toolkit/render/paint_bar.h"

CSeparator::CSeparator(CElement* Parent) : CWidget(Parent), mLine((new CPaintBar(mInner))->GetElement()) {}

void CSeparator::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  const raster::Argb Colour = mLooks[Look::Normal].Text;
  mLine->SetTextColour(Colour != 0 ? Colour : raster::kWhite);
}

void CSeparator::OnWidthChanged() {
  CWidget::OnWidthChanged();
  mLine->SetWidth(mInner->GetWidth());
}

void CSeparator::OnHeightChanged() {
  constexpr int kThickness = 2;
  CWidget::OnHeightChanged();
  mLine->SetHeight(kThickness);
  // The top edge lies at the middle: a height of 20 fills rows 10 and 11.
  mLine->SetY(mInner->GetHeight() / 2);
}
