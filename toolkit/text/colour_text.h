// Texts with colour sequences: a lead (ESC '[', or "\x1b[" spelled out), then numbers between ';', then 'm'. The second
// number is a colour code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/colour.h"

struct COLOUR_CHANGE {
  size_t Index;  // of the first character in the new colour
  raster::Argb Colour;
};

struct COLOURED_TEXT {
  std::u16string Characters;  // without the sequences
  std::vector<COLOUR_CHANGE> Changes;
};

// A lead that no 'm' follows within eight characters is ordinary text.
COLOURED_TEXT ParseColouredText(std::u16string_view Source);
