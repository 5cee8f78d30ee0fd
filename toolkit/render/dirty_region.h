// The part of the screen that must be composed again, as a short list of rectangles that do not overlap.
#pragma once

#include <span>

#include "platform/raster/geometry.h"

class CDirtyRegion {
 public:
  static constexpr unsigned kMaxRects = 40;

  // Rectangles that overlap are merged; one too many turns the list into the whole screen.
  void Add(const raster::IntRect& Area, const raster::IntRect& Screen);
  void Clear() { mCount = 0; }
  std::span<const raster::IntRect> Rects() const { return {mRects, mCount}; }
  // Whatever is added then changes nothing.
  bool Covers(const raster::IntRect& Screen) const { return mCount == 1 && mRects[0] == Screen; }

 private:
  raster::IntRect mRects[kMaxRects];
  unsigned mCount = 0;
};
