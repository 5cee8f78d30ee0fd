// Coverage of an area of pixels, from 0 (outside the shape) to 255 (inside): what shapes and glyphs become before
// they are painted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/geometry.h"
#include "platform/raster/paint.h"

namespace raster {

class Path;

class Mask {
 public:
  Mask() = default;
  explicit Mask(const IntRect& Bounds, uint8_t Level = 0);

  const IntRect& Bounds() const { return mBounds; }
  uint8_t* At(int X, int Y) { return mLevels.data() + IndexOf(X, Y); }
  const uint8_t* At(int X, int Y) const { return mLevels.data() + IndexOf(X, Y); }

  // Multiplies by another mask, which must cover at least this one's bounds.
  void Intersect(const Mask& Other);

 private:
  ptrdiff_t IndexOf(int X, int Y) const { return ptrdiff_t{Y - mBounds.Top} * mBounds.Width() + (X - mBounds.Left); }

  IntRect mBounds;
  std::vector<uint8_t> mLevels;
};

// The part of a path that lies in Limit. A pixel's level does not depend on the limit.
Mask RasterisePath(const Path& Shape, const IntRect& Limit, bool AntiAlias);

// How far a blur reaches beyond its shape, in pixels.
int BlurReach(const MaskBlur& Blur);
Mask BlurMask(const Mask& Shape, const MaskBlur& Blur);

}  // namespace raster
