// The display behind graphics output. It starts at 1024 x 768 and also offers 640 x 480 and 800 x 600.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/graphics.h"

namespace rig {

struct RESOLUTION {
  UINT32 Width;
  UINT32 Height;
};

// The first one becomes the current mode.
void SetDisplayModes(std::vector<RESOLUTION>);
RESOLUTION DisplaySize();

// Pixels are 0x00RRGGBB, row by row.
UINT32 Pixel(UINT32 X, UINT32 Y);
std::vector<UINT32> DisplayPixels();

// How many pixels have been written since the last call.
UINT64 TakeWrittenPixelCount();

// Writes screenshots/<Name>.png in the build folder.
void SaveScreenshot(const std::string& Name);

}  // namespace rig
