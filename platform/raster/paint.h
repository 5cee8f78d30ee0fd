// How shapes, text and bitmaps are painted.
#pragma once

#include <optional>

#include "platform/raster/colour.h"
#include "platform/raster/geometry.h"

namespace raster {

class Typeface;

enum class PaintStyle { Fill, Stroke };

enum class BlurStyle {
  Normal = 0,  // soft on both sides of the edge
  Solid = 1,   // the whole shape, and soft outside it
  Outer = 2,   // nothing inside, soft outside
  Inner = 3,   // soft inside, nothing outside
};

struct MaskBlur {
  int Radius = 0;  // how many pixels the edge spreads to each side; 0 or less leaves the shape sharp
  BlurStyle Style = BlurStyle::Normal;
};

// Beyond the radius the colour stays Outer. A radius of 0 or less leaves the paint's plain colour.
struct RadialGradient {
  Point Centre;
  float Radius = 0;
  Argb Inner = kBlack;
  Argb Outer = kTransparent;
};

struct Paint {
  Argb Colour = kBlack;
  bool AntiAlias = false;
  PaintStyle Style = PaintStyle::Fill;  // for rectangles; lines are always stroked, paths and text always filled
  float StrokeWidth = 0;                // 0 is a hairline: one pixel wide under any transform
  MaskBlur Blur = {};
  std::optional<RadialGradient> Gradient = {};  // takes the place of Colour
  Typeface* Face = nullptr;                     // without one no text is drawn
  int TextSize = 12;                            // pixels to the em
};

struct BitmapPaint {
  uint8_t Alpha = kOpaque;
  const ColourMatrix* Filter = nullptr;  // applied before Alpha
};

}  // namespace raster
