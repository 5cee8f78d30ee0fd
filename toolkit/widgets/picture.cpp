#include "toolkit/widgets/picture.h"

#include "toolkit/core/scale.h"
#include "toolkit/text/text_label.h"

namespace {

constexpr int kTitleFontSize = 9;  // in design pixels
constexpr int kTitleRightGap = 3;

}  // namespace

CPicture::CPicture(CElement* Parent) : CItemWidget(Parent), mPictureElement(AddLayer()), mHoverElement(AddLayer()) {}

void CPicture::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  ApplyBackground(*mPictureElement, mLooks[Look::Normal].Background);
  GetElement()->SetBackgroundColour(raster::kTransparent);  // or a translucent one would be blended twice
}

void CPicture::RefreshColours() {
  const bool Hovered = mHovered && IsEnabled();
  mLooks[GetState() == WidgetState::Grayed ? Look::Grayed : Look::Normal].Image.ShowOn(*mPictureElement);
  mHoverElement->SetShowBackgroundImage(Hovered && mLooks[Look::Hover].Image.GiveTo(*mHoverElement));
}

CTitledPicture::CTitledPicture(CElement* Parent) : CPicture(Parent), mTitleLabel(new CTextLabel(mPictureElement)) {
  mTitleLabel->GetElement()->SetAutoSizeBoth(true);
  mTitleLabel->GetElement()->SetTextColour(raster::kWhite);
}

void CTitledPicture::ApplyProperties(PropertyList Properties) {
  CPicture::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    if (Property.Id == PropertyId::TitleX)
      mTitleX = Property.Int();
    else if (Property.Id == PropertyId::TitleY)
      mTitleY = Property.Int();
  }
  ApplyBackground(*mTitleLabel->GetElement(), mLooks[Look::Normal].Background);
  mTitleLabel->SetFontSize(mFontSize != 0 ? mFontSize : ScaleY(kTitleFontSize));
}

void CTitledPicture::SetText(ItemValue Value) {
  CWidget::SetText(std::move(Value));
  if (mValue.AsText().empty())
    return;
  mTitleLabel->SetText(mValue.AsText());
  CElement& Title = *mTitleLabel->GetElement();
  if (mTitleX != kUnplaced || mTitleY != kUnplaced)
    return Title.SetPosition(mTitleX, mTitleY);
  Title.SetPosition((mInner->GetWidth() - kTitleRightGap) / 2 - Title.GetWidth() / 2,
                    mInner->GetHeight() / 2 - Title.GetHeight() / 2);
}
