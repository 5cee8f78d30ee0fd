// The tags with which a form set may prefix an option's text. They come from other drivers, so no length in them is
// trusted.
#pragma once

#include <optional>
#include <string_view>

#include "platform/raster/colour.h"
#include "toolkit/widgets/item_value.h"

// "[:D:0A:R::::]text": mode, length, colour letter. As the last of three options it is no choice; unless its mode is
// "N" it turns the drop-down into a read-out of its text.
struct DISPLAY_TAG {
  bool Active;
  raster::Argb Colour;
  std::u16string_view Text;
};

// "[:C:04:FFFFFFFF:FF008000]text": length, text colour, fill colour.
struct COLOUR_TAG {
  raster::Argb TextColour;
  raster::Argb FillColour;
  std::u16string_view Text;
};

bool HasOptionTag(std::u16string_view Option);

// The results point into their argument.
std::optional<DISPLAY_TAG> FindDisplayTag(const OPTION_LIST& List);
std::optional<COLOUR_TAG> ParseColourTag(std::u16string_view Option);
