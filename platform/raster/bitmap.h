// A rectangle of premultiplied pixels that owns its memory. Rows follow one another without padding.
#pragma once

#include <cstddef>
#include <span>

#include "platform/raster/colour.h"
#include "platform/raster/geometry.h"

namespace raster {

class Bitmap {
 public:
  static constexpr int kMaxSide = 16384;
  static constexpr size_t kMaxPixels = size_t{1} << 25;

  Bitmap() = default;
  // Transparent. A size that is negative or beyond the limits, or a failed allocation, gives an empty 0 x 0 bitmap.
  Bitmap(int Width, int Height);
  Bitmap(Bitmap&& Other) noexcept;
  Bitmap& operator=(Bitmap&& Other) noexcept;
  ~Bitmap();

  bool IsEmpty() const { return mPixels == nullptr; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  IntRect Bounds() const { return {0, 0, mWidth, mHeight}; }

  Pixel* Row(int Y) { return mPixels + ptrdiff_t{Y} * mWidth; }
  const Pixel* Row(int Y) const { return mPixels + ptrdiff_t{Y} * mWidth; }
  std::span<Pixel> Pixels() { return {mPixels, Row(mHeight)}; }
  std::span<const Pixel> Pixels() const { return {mPixels, Row(mHeight)}; }

  // The owner's promise that every pixel is opaque, which lets the bitmap be copied instead of blended.
  bool IsOpaque() const { return mOpaque; }
  void SetOpaque(bool Opaque) { mOpaque = Opaque; }

  // Replaces pixels, without blending.
  void Erase(Argb Colour = kTransparent) { Erase(Bounds(), Colour); }
  void Erase(const IntRect& Area, Argb Colour);

 private:
  Pixel* mPixels = nullptr;
  int mWidth = 0;
  int mHeight = 0;
  bool mOpaque = false;
};

}  // namespace raster
