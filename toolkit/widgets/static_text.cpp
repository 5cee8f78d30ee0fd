/*
 * Shows a formatted value in a label and fits the widget around it. ApplyProperties settles the
 * font, the background and whether the label sizes itself, and SetText relies on those choices
 * when it fits the height. A click on an enabled text is only reported.
 */
#include "toolkit/widgets/static_text.h"

#include "toolkit/widgets/value_format.h"

CStaticText::CStaticText(CElement* Parent) : CLabelWidget(Parent, TextAlignment::Top) {
  LabelElement().SetAutoSizeHeight(true);
  LabelElement().SetWidth(kDefaultLabelWidth);
}

void CStaticText::ApplyProperties(PropertyList Properties) {
  CLabelWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    switch (Property.Id) {
      case PropertyId::TextAlign: mLabel->SetHorizontalAlignment(Property.As<TextAlignment>()); break;
      case PropertyId::TextVAlign: mLabel->SetVerticalAlignment(Property.As<TextAlignment>()); break;
      case PropertyId::FixedHeight: mFixedHeight = Property.Int(); break;
      default: break;
    }
  }

  const CElement& Element = *GetElement();
  ApplyFont(*mLabel);
  ApplyBackground(LabelElement(), mLooks[Look::Normal].Background);
  AdoptElementBackground();
  LabelElement().SetAutoSizeHeight(Element.GetAutoSizeHeight());
  LabelElement().SetAutoSizeWidth(Element.GetAutoSizeWidth());
  // Without automatic height the element's own height wins over a FixedHeight from the list, and
  // SetText goes back to it before it shows a new text.
  if (!Element.GetAutoSizeHeight())
    mFixedHeight = Element.GetHeight();
}

void CStaticText::SetText(ItemValue Value) {
  CLabelWidget::SetText(std::move(Value));
  // An empty value leaves the label's old text in place; fitting and centring still run.
  if (mValue.HasValue()) {
    const std::u16string Text = FormatItemValue(mValue, mValueStyle);
    if (!Text.empty() && mFixedHeight != 0 && !LabelElement().GetAutoSizeHeight())
      GetElement()->SetHeight(mFixedHeight);
    mLabel->SetText(Text);
  }
  FitToLabel(mFixedHeight);
  CentreLabel();
}

void CStaticText::RefreshColours() {
  ApplyLookToLabel(CurrentLook());
}

void CStaticText::OnClick(const POINTER_EVENT&) {
  if (!IsEnabled())
    return;
  RefreshColours();
  Report(WidgetEventCode::TextClicked);
}
