/*
 * Converts a single property from the design size to the screen's size, choosing the horizontal
 * factor, the vertical one or the smaller of both by its id.
 */
#include "toolkit/widgets/properties.h"

#include <algorithm>

PROPERTY_ITEM PROPERTY_ITEM::Scaled(float ScaleX, float ScaleY) const {
  using enum PropertyId;
  switch (Id) {
    // A hairline must not vanish on a small screen, and a square icon must fit both ways.
    case Width: return {Id, std::max(static_cast<INT32>(Float() * ScaleX), INT32{Flag()})};
    // Flag() is 1 for a nonzero length, so a height of 1 at 0.5 truncates to 0 and is raised to 1,
    // while 0 stays 0.
    case Height: return {Id, std::max(static_cast<INT32>(Float() * ScaleY), INT32{Flag()})};
    case IconSize: return {Id, static_cast<INT32>(Float() * std::min(ScaleX, ScaleY))};
    case X:
    case HMargin:
    case TextX:
    case TextRightInset:
    case ButtonWidth:
    case PlotWidth:
    case PlotLeft:
    case TitleX:
    case TitlePadding:
    case DropButtonWidth:
    case FieldWidth: return {Id, static_cast<INT32>(Float() * ScaleX)};
    case Y:
    case VMargin:
    case FontSize:
    case FixedHeight:
    case PlotHeight:
    case PlotTop:
    case TitleY:
    case RowHeight:
    case DropButtonHeight:
    case FieldHeight: return {Id, static_cast<INT32>(Float() * ScaleY)};
    // Returns the item whole; one rebuilt from its number would lose the address.
    default: return *this;
  }
}
