// The properties that every widget understands.
#include "toolkit/widgets/widget.h"

namespace {

using enum PropertyId;

struct LOOK_PROPERTIES {
  Look Which;
  PropertyId Text, Background, Border, Fill;
  IMAGE_PROPERTIES Image, Icon;
};

constexpr LOOK_PROPERTIES kLookProperties[] = {
    {.Which = Look::Normal,
     .Text = TextColour,
     .Background = BackgroundColour,
     .Border = BorderNormal,
     .Fill = FillNormal,
     .Image = {ImageFileNormal, ImageGuidNormal, ImageIdNormal},
     .Icon = {.Package = IconGuidNormal, .Id = IconIdNormal}},
    {.Which = Look::Focused,
     .Text = FocusedTextColour,
     .Background = FocusedBackground,
     .Border = BorderFocused,
     .Fill = FillFocused,
     .Image = {ImageFileFocused, ImageGuidFocused, ImageIdFocused},
     .Icon = {.Package = IconGuidFocused, .Id = IconIdFocused}},
    {.Which = Look::Grayed,
     .Text = GrayedTextColour,
     .Background = GrayedBackground,
     .Border = BorderGrayed,
     .Fill = FillGrayed,
     .Icon = {.Package = IconGuidGrayed, .Id = IconIdGrayed}},
    {.Which = Look::Hover,
     .Text = HoverTextColour,
     .Background = HoverBackground,
     .Border = BorderHover,
     .Fill = FillHover,
     .Image = {ImageFileHover, ImageGuidHover, ImageIdHover},
     .Icon = {.Package = IconGuidHover, .Id = IconIdHover}},
    {.Which = Look::HoverFocused,
     .Text = HoverFocusedTextColour,
     .Background = HoverFocusedBackground,
     .Border = BorderHoverFocused,
     .Fill = FillHoverFocused,
     .Image = {ImageFileHoverFocused, ImageGuidHoverFocused, ImageIdHoverFocused},
     .Icon = {.Package = IconGuidHoverFocused, .Id = IconIdHoverFocused}},
};

}  // namespace

void CWidget::ApplyProperties(PropertyList Properties) {
  mCaption.clear();
  mTypeface.reset();
  for (LOOK_STYLE& Style : mLooks.Items)
    Style.Image.File.reset();

  for (const PROPERTY_ITEM& Property : Properties) {
    ApplyElementProperty(Property);
    ApplyLookProperty(Property);
    ApplyStoredProperty(Property);
  }
}

void CWidget::ApplyElementProperty(const PROPERTY_ITEM& Property) {
  CElement& Element = *GetElement();
  switch (Property.Id) {
    case X: Element.SetX(Property.Int()); break;
    case Y: Element.SetY(Property.Int()); break;
    case Width: Element.SetWidth(Property.Int()); break;
    case Height: Element.SetHeight(Property.Int()); break;
    case TextColour: Element.SetTextColour(Property.Colour()); break;
    case BackgroundColour: Element.SetBackgroundColour(Property.Colour()); break;
    case Alpha: Element.SetAlpha(Property.As<UINT8>()); break;
    case AutoSizeHeight: Element.SetAutoSizeHeight(Property.Flag()); break;
    case AutoSizeWidth: Element.SetAutoSizeWidth(Property.Flag()); break;
    case AutoSizeBoth: Element.SetAutoSizeBoth(Property.Flag()); break;
    case Focusable: Element.SetFocusable(Property.Flag()); break;
    case ChainMark: Element.SetChainMarkEnabled(Property.Flag()); break;
    case FillOn: Element.SetFillOn(Property.Flag()); break;
    case BorderOn: Element.SetBorderOn(Property.Flag()); break;
    case ShadowOn: Element.SetShadowOn(Property.Flag()); break;
    case ForwardKeys: Element.SetForwardKeysToNext(Property.Flag()); break;
    case CornerRadius: mCornerRadius = Property.Int(); break;
    case BoxInset: mInset = Property.Int(); break;
    case HMargin:
      Element.SetHMargin(Property.Int());
      mInner->SetHMargin(Property.Int());
      mInner->SetX(Property.Int());
      break;
    case VMargin:
      Element.SetVMargin(Property.Int());
      mInner->SetVMargin(Property.Int());
      mInner->SetY(Property.Int());
      break;
    default: break;
  }
}

void CWidget::ApplyLookProperty(const PROPERTY_ITEM& Property) {
  for (const LOOK_PROPERTIES& Ids : kLookProperties) {
    LOOK_STYLE& Style = mLooks[Ids.Which];
    if (Property.Id == Ids.Text)
      Style.Text = Property.Colour();
    else if (Property.Id == Ids.Background)
      Style.Background = Property.Colour();
    else if (Property.Id == Ids.Border)
      Style.Border = Property.Colour();
    else if (Property.Id == Ids.Fill)
      Style.Fill = Property.Colour();
    else if (Style.Image.Take(Property, Ids.Image))
      Style.Image.GiveTo(*GetElement());
    else
      Style.Icon.Take(Property, Ids.Icon);
  }
}

void CWidget::ApplyStoredProperty(const PROPERTY_ITEM& Property) {
  switch (Property.Id) {
    case Text: mCaption = Property.Text(); break;
    case Typeface: mTypeface = Property.Guid(); break;
    case FontSize: mFontSize = Property.Int(); break;
    case MarkedTextColour: mMarkedTextColour = Property.Colour(); break;
    case Direction: mLayoutParameters.Direction = Property.As<ListDirection>(); break;
    case CrossExtra: mLayoutParameters.CrossExtra = Property.Int(); break;
    case InsetX: mLayoutParameters.InsetX = Property.Int(); break;
    case InsetY: mLayoutParameters.InsetY = Property.Int(); break;
    case SpacingX: mLayoutParameters.SpacingX = Property.Int(); break;
    case SpacingY: mLayoutParameters.SpacingY = Property.Int(); break;
    case ListStart: mLayoutParameters.ListStart = Property.Int(); break;
    case ListSpacing: mLayoutParameters.ListSpacing = Property.Int(); break;
    default: break;
  }
}
