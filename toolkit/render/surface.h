// An element's cached picture. It knows which of its pixels were drawn on, so that the rest is never blended or shown.
#pragma once

#include "platform/raster/bitmap.h"
#include "platform/uefi/types.h"

// The memory held by all surfaces.
inline UINT64 gSurfaceBytes = 0;

class CSurface {
 public:
  // Transparent. A negative or huge size, or a lack of memory, gives an empty surface that ignores drawing.
  CSurface(int Width, int Height);
  ~CSurface();

  raster::Bitmap& GetBitmap() { return mBitmap; }
  const raster::Bitmap& GetBitmap() const { return mBitmap; }

  // Everything outside this box is transparent.
  const raster::IntRect& GetInk() const { return mInk; }

  void Clear();
  // After drawing in the area. Also finds out whether the whole surface is opaque now.
  void AddInk(const raster::IntRect& Area);
  // For pixels that may change at any time.
  void AssumeFullInk(bool Opaque);

 private:
  raster::Bitmap mBitmap;
  raster::IntRect mInk;
};
