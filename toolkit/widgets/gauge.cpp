#include "toolkit/widgets/gauge.h"

#include "toolkit/text/fonts.h"
#include "toolkit/text/text_label.h"
#include "toolkit/widgets/value_format.h"

namespace {

struct TICK_STYLE {
  float Width;
  float Length;
  raster::Argb Colour;
};

constexpr float kFullScale = 900;
constexpr float kQuarterTurn = 90;  // needles and ticks are drawn at twelve o'clock
constexpr float kFullTurn = 360;
constexpr float kMinorStep = 6;
constexpr int kTicksPerMajor = 5;
constexpr float kTickRadiusRatio = 0.8f;
constexpr TICK_STYLE kMajorTick{3, 8, 0xFFD06515};
constexpr TICK_STYLE kMinorTick{2, 5, 0xFF404040};
constexpr int kNumberTextSize = 10;
constexpr float kNumberDrop = 20;
constexpr int kNeedlePivot = 100;
constexpr int kValuePlacePercent = 57;

void ShowFile(CElement& Element, const PROPERTY_ITEM& Property) {
  IMAGE_REF{.File = Property.Guid()}.ShowOn(Element);
}

}  // namespace

CGauge::CGauge(CElement* Parent)
    : CWidget(Parent), mNeedles{new CElement(mInner), new CElement(mInner)}, mGaugeValueLabel(new CTextLabel(mInner)) {
  for (CElement* Needle : mNeedles) {
    Needle->SetPivotX(kNeedlePivot);
    Needle->SetPivotY(kNeedlePivot);
  }
  mGaugeValueLabel->GetElement()->SetAutoSizeBoth(true);
  mGaugeValueLabel->GetElement()->SetTextColour(kDefaultTextColour);
  mGaugeValueLabel->SetHorizontalAlignment(TextAlignment::Centre);
  mGaugeValueLabel->SetText(u"0");
}

void CGauge::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    switch (Property.Id) {
      case PropertyId::DialFile: ShowFile(*GetElement(), Property); break;
      case PropertyId::NeedleAFile: ShowFile(*mNeedles[0], Property); break;
      case PropertyId::NeedleBFile: ShowFile(*mNeedles[1], Property); break;
      case PropertyId::StartAngle: mStartAngle = Property.Float(); break;
      case PropertyId::EndAngle: mEndAngle = Property.Float(); break;
      case PropertyId::DialGuid:
      case PropertyId::DialId: GetElement()->SetShowBackgroundImage(true); break;
      default: break;
    }
  }
  GetElement()->MarkForRender();
}

void CGauge::SetText(ItemValue Value) {
  CWidget::SetText(std::move(Value));
  const auto Reading = static_cast<UINT16>(mValue.AsNumber());
  for (CElement* Needle : mNeedles)
    Needle->SetRotation(
        static_cast<int>((mEndAngle - mStartAngle) * Reading / kFullScale + mStartAngle + kQuarterTurn));

  const auto* Range = IsSignedStyle(mValueStyle) ? GetItemData<NUMBER_RANGE>() : nullptr;
  mGaugeValueLabel->SetText(FormatItemValue(ItemValue::Number(Reading), mValueStyle,
                                            Range ? Range->Characters : CharacterKind::SignedDecimal));
}

void CGauge::Draw(raster::Canvas& Canvas) {
  const int Width = GetElement()->GetWidth(), Height = GetElement()->GetHeight();
  const raster::Point Centre{static_cast<float>(Width / 2), static_cast<float>(Height / 2)};
  const float Top = static_cast<float>(Height) * (1 - kTickRadiusRatio) / 2;
  const float Sweep = mEndAngle - mStartAngle;

  for (int Index = 0; static_cast<float>(Index) * kMinorStep <= Sweep; ++Index) {
    const float Angle = static_cast<float>(Index) * kMinorStep;
    const raster::SavedState Saved(Canvas);
    Canvas.Rotate(kQuarterTurn + mStartAngle + Angle, Centre);

    const bool IsMajor = Index % kTicksPerMajor == 0;
    const TICK_STYLE& Tick = IsMajor ? kMajorTick : kMinorTick;
    Canvas.DrawLine({Centre.X, Top}, {Centre.X, Top + Tick.Length},
                    {.Colour = Tick.Colour, .AntiAlias = true, .StrokeWidth = Tick.Width});
    // On a full circle the last number would lie on the first.
    if (IsMajor && !(Angle == Sweep && Sweep == kFullTurn))
      DrawNumber(Canvas, Index == 0 ? 0 : static_cast<int>(kFullScale * Angle / Sweep),
                 Top + Tick.Length + kNumberDrop);
  }
}

void CGauge::DrawNumber(raster::Canvas& Canvas, int Number, float Baseline) const {
  const std::u16string Digits = IntToDecimalText(Number);
  const int Left = (GetElement()->GetWidth() - kNumberTextSize * static_cast<int>(Digits.size()) / 2) / 2;
  Canvas.DrawText(Digits, {static_cast<float>(Left), Baseline},
                  {.Colour = kDefaultTextColour, .Face = SelectTypeface(), .TextSize = kNumberTextSize});
}

void CGauge::OnWidthChanged() {
  CWidget::OnWidthChanged();
  for (CElement* Needle : mNeedles)
    Needle->SetWidth(mInner->GetWidth());
  mGaugeValueLabel->GetElement()->SetX(mInner->GetWidth() * kValuePlacePercent / 100);
}

void CGauge::OnHeightChanged() {
  CWidget::OnHeightChanged();
  for (CElement* Needle : mNeedles)
    Needle->SetHeight(mInner->GetHeight());
  mGaugeValueLabel->GetElement()->SetY(mInner->GetHeight() * kValuePlacePercent / 100);
}
