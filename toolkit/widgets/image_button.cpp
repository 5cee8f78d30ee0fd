#include "toolkit/widgets/image_button.h"

CImageButton::CImageButton(CElement* Parent) : CActivatableWidget(Parent), mBack(AddLayer()), mFront(AddLayer()) {}

void CImageButton::SetToggled(bool On) {
  mToggled = On;
  RefreshColours();
}

void CImageButton::Activate() {
  const auto Guard = KeepAlive();
  Notify(WidgetEventCode::Commit);
  RefreshColours();
}

void CImageButton::ApplyProperties(PropertyList Properties) {
  CActivatableWidget::ApplyProperties(Properties);
  ApplyBackground(*mBack, mLooks[Look::Normal].Background);
}

void CImageButton::RefreshColours() {
  const Look Current = CurrentLook();
  const bool Hovered = Current == Look::Hover || Current == Look::HoverFocused;
  if (Hovered && !mLooks[Look::Hover].Image.IsSet())
    return;

  mFront->SetShowBackgroundImage(false);
  if (!mToggled) {
    ShowImageOf(Hovered || Current == Look::Focused ? Look::Focused : Look::Normal, *mBack);
    return;
  }
  ShowImageOf(Hovered ? Look::HoverFocused : Look::Hover, *mBack);
  if (Current == Look::Focused)
    ShowImageOf(Look::Focused, *mFront);
}

void CImageButton::ShowImageOf(Look Which, CElement& Layer) {
  IMAGE_REF{.Package = mLooks[Look::Normal].Image.Package, .Id = mLooks[Which].Image.Id}.ShowOn(Layer);
}
