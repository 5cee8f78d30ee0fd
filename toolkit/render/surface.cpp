#include "toolkit/render/surface.h"

namespace {

bool IsOpaque(std::span<const raster::Pixel> Pixels) {
  for (const raster::Pixel Value : Pixels) {
    if (raster::AlphaOf(Value) != raster::kOpaque)
      return false;
  }
  return true;
}

}  // namespace

CSurface::CSurface(int Width, int Height) : mBitmap(Width, Height) {
  gSurfaceBytes += mBitmap.Pixels().size_bytes();
}

CSurface::~CSurface() {
  gSurfaceBytes -= mBitmap.Pixels().size_bytes();
}

void CSurface::Clear() {
  mBitmap.Erase(mInk, raster::kTransparent);
  mBitmap.SetOpaque(false);
  mInk = {};
}

void CSurface::AddInk(const raster::IntRect& Area) {
  mInk = mInk.Union(Area);
  mBitmap.SetOpaque(!mInk.IsEmpty() && mInk == mBitmap.Bounds() && IsOpaque(mBitmap.Pixels()));
}

void CSurface::AssumeFullInk(bool Opaque) {
  mInk = mBitmap.Bounds();
  mBitmap.SetOpaque(Opaque && !mBitmap.IsEmpty());
}
