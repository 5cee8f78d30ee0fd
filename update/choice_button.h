// The wide buttons of the update's two questions. The first press chooses one, and a second press acts on it.
#pragma once

#include "gsetup/items/item_node.h"
#include "gsetup/layouts/theme.h"

struct ChoiceButton : Theme {
  static constexpr PROPERTY_ITEM kParts[] = {
      {Width, 600},
      {Height, 52},
      {FontSize, kItemSize},
      {TextAlign, TextAlignment::Left},
      {IconSize, 52},
      {IconPlace, IconPlacement::Left},
      {FocusedTextColour, kInk},
      {HoverFocusedTextColour, kInk},
      {BoxInset, 1},
      {BorderOn, true},
      {BorderNormal, kEdge},
      {BorderHover, kLabelInk},
      {BorderFocused, kAccent},
      {BorderHoverFocused, kAccent},
  };
  static constexpr auto kLook = JoinLooks(kButton, kParts);

  // Fills the button when its argument is the choice.
  static void Mark(ITEM_NODE& Button, UINTN Choice) {
    for (const PropertyId Fill : {FillNormal, FillHover, FillFocused, FillHoverFocused})
      Button.SetProperty({Fill, Button.Definition.Data.Argument == Choice ? kSelection : kField});
  }
};
