// The sources of colour behind a canvas's drawing. A shader works out each pixel from its position alone, in fixed
// point, so the result does not depend on where a run begins.
#pragma once

#include <array>
#include <optional>

#include "platform/raster/bitmap.h"
#include "platform/raster/paint.h"

namespace raster {

class Shader {
 public:
  static constexpr int kMaxRun = 256;

  // The colours of up to kMaxRun pixels of the target, from (X, Y) to the right. Valid until the next call.
  virtual const Pixel* Shade(int X, int Y, int Count) = 0;
  // Blends a run of any length over Target, which is the pixel at (X, Y).
  virtual void BlendRun(Pixel* Target, int X, int Y, int Count);

 protected:
  ~Shader() = default;

  std::array<Pixel, kMaxRun> mRun;
};

class SolidShader final : public Shader {
 public:
  explicit SolidShader(Argb Colour) : mValue(Premultiply(Colour)) {}

  const Pixel* Shade(int X, int Y, int Count) override;
  void BlendRun(Pixel* Target, int X, int Y, int Count) override;

 private:
  Pixel mValue;
  int mFilled = 0;
};

// An affine map from the centres of the target's pixels to 16.16 coordinates.
class FixedMapping {
 public:
  struct Position {
    int64_t U;
    int64_t V;
  };

  explicit FixedMapping(const Matrix& Transform);

  Position At(int X, int Y) const {
    return {mOrigin.U + X * mPerColumn.U + Y * mPerRow.U, mOrigin.V + X * mPerColumn.V + Y * mPerRow.V};
  }

 private:
  Position mOrigin;
  Position mPerColumn;
  Position mPerRow;
};

class GradientShader final : public Shader {
 public:
  GradientShader(const RadialGradient& Gradient, const Matrix& Transform);

  const Pixel* Shade(int X, int Y, int Count) override;

 private:
  static constexpr int kSteps = 256;

  FixedMapping mMapping;  // to steps from the centre
  std::array<Pixel, kSteps> mRamp;
};

// A colour matrix in fixed point.
class ColourFilter {
 public:
  explicit ColourFilter(const ColourMatrix& Terms);

  Pixel Apply(Pixel Value) const;

 private:
  std::array<int32_t, std::tuple_size_v<ColourMatrix>> mTerms;
};

class BitmapShader final : public Shader {
 public:
  // Transform maps the image to the target. Source is a part of the image that is not empty; its edges extend outwards.
  BitmapShader(const Bitmap& Image, const IntRect& Source, const Matrix& Transform, const BitmapPaint& Style);

  const Pixel* Shade(int X, int Y, int Count) override;
  void BlendRun(Pixel* Target, int X, int Y, int Count) override;

 private:
  // The image's own pixels when the run needs no resampling, else null.
  const Pixel* DirectRun(int X, int Y, int Count) const;
  Pixel Sample(FixedMapping::Position Where) const;

  const Bitmap& mImage;
  IntRect mSource;
  FixedMapping mMapping;  // to the image, with whole numbers at the centres of its pixels
  bool mUnscaled;
  uint8_t mAlpha;
  std::optional<ColourFilter> mFilter;
};

}  // namespace raster
