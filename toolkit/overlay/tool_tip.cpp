#include "toolkit/overlay/tool_tip.h"

#include "toolkit/core/scale.h"
#include "toolkit/text/text_label.h"

namespace {

constexpr int kBorder = 3;
constexpr int kFontSize = 12;
constexpr int kTextWidth = 300;
constexpr int kInitialSide = 100;

}  // namespace

CToolTip::CToolTip(CElement* Parent) : CController(Parent), mLabel(new CTextLabel(GetElement())) {
  CElement& Window = *GetElement();
  Window.SetSize(kInitialSide, kInitialSide);
  Window.SetBackgroundColour(raster::kWhite);
  Window.SetVisible(false);

  mLabel->SetFontSize(ScaleY(kFontSize));
  CElement& Text = *mLabel->GetElement();
  Text.SetTextColour(raster::kBlack);
  Text.SetAutoSizeHeight(true);
  Text.SetWidth(kTextWidth);
}

void CToolTip::SetText(std::u16string_view Text) {
  mLabel->SetText(Text);
  const CElement& Label = *mLabel->GetElement();
  GetElement()->SetSize(Label.GetWidth() + 2 * kBorder, Label.GetHeight() + 2 * kBorder);
}

void CToolTip::OnXChanged() {
  mLabel->GetElement()->SetX(kBorder);
}

void CToolTip::OnYChanged() {
  mLabel->GetElement()->SetY(kBorder);
}

void CToolTip::OnWidthChanged() {
  mLabel->GetElement()->SetWidth(GetElement()->GetWidth() - 2 * kBorder);
}
