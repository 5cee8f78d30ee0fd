#include "toolkit/widgets/properties.h"

PROPERTY_ITEM PROPERTY_ITEM::Scaled(float ScaleX, float ScaleY) const {
  using enum PropertyId;
  switch (Id) {
    case X:
    case Width:
    case HMargin:
    case TextX:
    case TextRightInset:
    case IconSize:
    case ButtonWidth:
    case PlotWidth:
    case PlotLeft:
    case TitleX:
    case TitlePadding:
    case DropButtonWidth:
    case FieldWidth: return {Id, static_cast<INT32>(Float() * ScaleX)};
    case Y:
    case Height:
    case VMargin:
    case FontSize:
    case FixedHeight:
    case PlotHeight:
    case PlotTop:
    case TitleY:
    case RowHeight:
    case DropButtonHeight:
    case FieldHeight: return {Id, static_cast<INT32>(Float() * ScaleY)};
    default: return *this;
  }
}
