#include "platform/raster/bitmap.h"

#include <cstdlib>
#include <utility>

#include "platform/raster/blend.h"

namespace raster {

Bitmap::Bitmap(int Width, int Height) {
  if (Width <= 0 || Height <= 0 || Width > kMaxSide || Height > kMaxSide)
    return;
  const size_t Count = static_cast<size_t>(Width) * Height;
  if (Count > kMaxPixels)
    return;
  mPixels = static_cast<Pixel*>(calloc(Count, sizeof(Pixel)));
  if (mPixels != nullptr) {
    mWidth = Width;
    mHeight = Height;
  }
}

Bitmap::Bitmap(Bitmap&& Other) noexcept {
  *this = std::move(Other);
}

Bitmap& Bitmap::operator=(Bitmap&& Other) noexcept {
  if (this != &Other) {
    free(mPixels);
    mPixels = std::exchange(Other.mPixels, nullptr);
    mWidth = std::exchange(Other.mWidth, 0);
    mHeight = std::exchange(Other.mHeight, 0);
    mOpaque = std::exchange(Other.mOpaque, false);
  }
  return *this;
}

Bitmap::~Bitmap() {
  free(mPixels);
}

void Bitmap::Erase(const IntRect& Area, Argb Colour) {
  const IntRect Inside = Area.Intersection(Bounds());
  const Pixel Value = Premultiply(Colour);
  for (int Y = Inside.Top; Y < Inside.Bottom; ++Y)
    FillRow(Row(Y) + Inside.Left, Value, Inside.Width());
}

}  // namespace raster
