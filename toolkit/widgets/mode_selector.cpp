#include "toolkit/widgets/mode_selector.h"

namespace {

constexpr UINT32 kTransitionMs = 400;

}  // namespace

CModeSelector::CModeSelector(CElement* Parent)
    : CItemWidget(Parent), mIcon(AddLayer()), mFade(AddLayer()), mAnimation(kTransitionMs) {
  mAnimation.OnStep = [this](double Progress) { OnAnimationStep(Progress); };
  mAnimation.OnFinished = [this] { OnAnimationFinished(); };
}

void CModeSelector::ApplyProperties(PropertyList Properties) {
  CItemWidget::ApplyProperties(Properties);
  mLooks[Look::Normal].Image.ShowOn(*mIcon);
  mLooks[Look::Normal].Image.GiveTo(*mFade);
}

void CModeSelector::SetIcon(UINT16 ImageId) {
  mLooks[Look::Normal].Image.Id = ImageId;
  mLooks[Look::Normal].Image.GiveTo(*mIcon);
}

void CModeSelector::SetFadeIcon(UINT16 ImageId) {
  IMAGE_REF{.Package = mLooks[Look::Normal].Image.Package, .Id = ImageId}.GiveTo(*mFade);
}

void CModeSelector::RefreshColours() {
  if (CurrentLook() != Look::Grayed && !mHovered)
    mLooks[Look::Normal].Image.ShowOn(*mIcon);
}

void CModeSelector::StartAnimation() {
  OnAnimationFinished();
  mIcon->SetShowBackgroundImage(true);
  mFade->SetShowBackgroundImage(Transition == ModeTransition::Slide);
  OnAnimationStep(0);
  mAnimation.Start();
}

void CModeSelector::OnAnimationStep(double Progress) {
  if (Transition == ModeTransition::Grow) {
    mIcon->SetWidth(Interpolate(0, mInner->GetWidth(), Progress));
  } else {
    mIcon->SetX(Interpolate(mInner->GetWidth(), 0, Progress));
    mFade->SetAlpha(static_cast<UINT8>(raster::kOpaque - Interpolate(0, raster::kOpaque, Progress)));
  }
}

void CModeSelector::OnAnimationFinished() {
  mFade->SetShowBackgroundImage(false);
  mIcon->SetX(0);
  mIcon->SetWidth(mInner->GetWidth());
}

void CModeSelector::OnClick(const POINTER_EVENT&) {
  if (IsEnabled() && GetItemId())
    Report(WidgetEventCode::Commit);
}
