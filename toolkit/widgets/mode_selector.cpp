#include "toolkit/widgets/mode_selector.h"

namespace {

constexpr UINT32 kTransitionMs = 400;

}  // namespace

CModeSelector::CModeSelector(CElement* Parent)
    : CItemWidget(Parent), mIconElement(AddLayer()), mFadeElement(AddLayer()), mAnimation(kTransitionMs) {
  mAnimation.OnStep = [this](double Progress) { OnAnimationStep(Progress); };
  mAnimation.OnFinished = [this] { OnAnimationFinished(); };
}

void CModeSelector::ApplyProperties(PropertyList Properties) {
  CItemWidget::ApplyProperties(Properties);
  mLooks[Look::Normal].Image.ShowOn(*mIconElement);
  mLooks[Look::Normal].Image.GiveTo(*mFadeElement);
}

void CModeSelector::SetIcon(UINT16 ImageId) {
  mLooks[Look::Normal].Image.Id = ImageId;
  mLooks[Look::Normal].Image.GiveTo(*mIconElement);
}

void CModeSelector::SetFadeIcon(UINT16 ImageId) {
  IMAGE_REF{.Package = mLooks[Look::Normal].Image.Package, .Id = ImageId}.GiveTo(*mFadeElement);
}

void CModeSelector::RefreshColours() {
  if (CurrentLook() != Look::Grayed && !mHovered)
    mLooks[Look::Normal].Image.ShowOn(*mIconElement);
}

void CModeSelector::StartAnimation() {
  OnAnimationFinished();
  mIconElement->SetShowBackgroundImage(true);
  mFadeElement->SetShowBackgroundImage(Transition == ModeTransition::Slide);
  OnAnimationStep(0);
  mAnimation.Start();
}

void CModeSelector::OnAnimationStep(double Progress) {
  if (Transition == ModeTransition::Grow) {
    mIconElement->SetWidth(Interpolate(0, mInner->GetWidth(), Progress));
  } else {
    mIconElement->SetX(Interpolate(mInner->GetWidth(), 0, Progress));
    mFadeElement->SetAlpha(static_cast<UINT8>(raster::kOpaque - Interpolate(0, raster::kOpaque, Progress)));
  }
}

void CModeSelector::OnAnimationFinished() {
  mFadeElement->SetShowBackgroundImage(false);
  mIconElement->SetX(0);
  mIconElement->SetWidth(mInner->GetWidth());
}

void CModeSelector::OnClick(const POINTER_EVENT&) {
  if (IsEnabled() && GetItemId())
    Report(WidgetEventCode::Commit);
}
