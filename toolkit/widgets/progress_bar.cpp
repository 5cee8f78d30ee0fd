/*
 * Sizes a coloured element inside the widget in proportion to the number that SetText receives,
 * which SetProgress turns into a whole percentage and then into pixels of the track.
 */
#include "toolkit/widgets/progress_bar.h"

#include <algorithm>

namespace {

constexpr int kTrackBorder = 1;
constexpr int kInitialBarWidth = 2;
constexpr UINT64 kWhole = 100;
constexpr raster::Argb kBarColour = 0xFFF08040;

}  // namespace

CProgressBar::CProgressBar(CElement* Parent) : CWidget(Parent), mBar(new CElement(mInner)) {
  mBar->SetPosition(kTrackBorder, kTrackBorder);
  mBar->SetWidth(kInitialBarWidth);
  GetElement()->SetBackgroundColour(raster::kWhite);
}

void CProgressBar::SetProgress(UINT32 Value, UINT32 Maximum) {
  // The 64-bit kWhole widens the product, so a large Value cannot overflow it. A maximum of 0
  // divides by 100 and leaves Value as the percentage; the cap keeps the bar inside its track.
  // With 50 of 200 and a width of 202, 25 percent of 200 pixels gives 50.
  const int Percent = static_cast<int>(std::min(Value * kWhole / (Maximum != 0 ? Maximum : kWhole), kWhole));
  const int Track = std::max(GetElement()->GetWidth() - 2 * kTrackBorder, 0);
  mBar->SetWidth(Track * Percent / static_cast<int>(kWhole));
  mBar->SetBackgroundColour(kBarColour);
}

void CProgressBar::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  ApplyBackground(*mBar, mLooks[Look::Normal].Background);
}

void CProgressBar::SetText(ItemValue Value) {
  CWidget::SetText(std::move(Value));
  if (!mValue.HasValue())
    return;
  const auto* Range = GetItemData<NUMBER_RANGE>();
  SetProgress(static_cast<UINT32>(mValue.AsNumber()), Range ? static_cast<UINT32>(Range->Maximum) : 0);
}

void CProgressBar::SetState(WidgetState State) {
  CWidget::SetState(State);
  if (State == WidgetState::Grayed)
    ApplyBackground(*mBar, mLooks[Look::Grayed].Background);
}

void CProgressBar::OnWidthChanged() {
  CWidget::OnWidthChanged();
  mBar->SetWidth(mInner->GetWidth() - kTrackBorder);
}

void CProgressBar::OnHeightChanged() {
  CWidget::OnHeightChanged();
  mBar->SetHeight(mInner->GetHeight() - 2 * kTrackBorder);
}
