#include "toolkit/render/dirty_region.h"

void CDirtyRegion::Add(const raster::IntRect& Area, const raster::IntRect& Screen) {
  raster::IntRect Merged = Area.Intersection(Screen);
  if (Merged.IsEmpty())
    return;

  // A merge makes the rectangle grow, perhaps over one that was passed already.
  for (unsigned Index = 0; Index < mCount;) {
    if (!mRects[Index].Intersects(Merged)) {
      ++Index;
      continue;
    }
    Merged = Merged.Union(mRects[Index]);
    mRects[Index] = mRects[--mCount];
    Index = 0;
  }

  if (mCount == kMaxRects) {
    mCount = 0;
    Merged = Screen;
  }
  mRects[mCount++] = Merged;
}
