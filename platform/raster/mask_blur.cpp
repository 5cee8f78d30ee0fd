/*
 * Blurs a mask by running box averages over its rows and columns, then mixes the result with the
 * sharp shape according to the style. BlurMask first adds a margin as wide as the reach, so the
 * spread edge has room on every side. The running sum makes the cost per pixel independent of the
 * radius.
 */
#include <algorithm>

#include "platform/raster/mask.h"

namespace raster {
namespace {

constexpr int kMaxBlurRadius = 128;
constexpr int kBoxPasses = 3;  // close enough to a Gaussian

// Averages each of Count levels, Stride apart, with its neighbours up to Radius away. Beyond the ends lies 0.
void BlurLine(uint8_t* Line, int Count, ptrdiff_t Stride, int Radius, std::vector<uint8_t>& Padded) {
  const int Window = 2 * Radius + 1;
  // Holds Radius zeros, the levels, then Radius + 1 zeros; the extra one is what the last slide of
  // the window reads. Working from this copy lets the line be overwritten in place.
  Padded.assign(Count + Window, 0);
  for (int Index = 0; Index < Count; ++Index)
    Padded[Radius + Index] = Line[Index * Stride];

  constexpr int kShift = 23;
  const uint32_t Reciprocal = (1u << kShift) / Window;
  uint32_t Sum = 0;
  for (int Index = 0; Index < Window; ++Index)
    Sum += Padded[Index];
  for (int Index = 0; Index < Count; ++Index) {
    // Fixed-point division with rounding. Even a full window comes to at most 255 x 2^23 before
    // the half is added, which fits in 32 bits.
    Line[Index * Stride] = static_cast<uint8_t>((Sum * Reciprocal + (1u << (kShift - 1))) >> kShift);
    Sum = Sum + Padded[Index + Window] - Padded[Index];
  }
}

void BoxPass(Mask& Target, int Radius) {
  const IntRect& Bounds = Target.Bounds();
  std::vector<uint8_t> Scratch;
  for (int Y = Bounds.Top; Y < Bounds.Bottom; ++Y)
    BlurLine(Target.At(Bounds.Left, Y), Bounds.Width(), 1, Radius, Scratch);
  for (int X = Bounds.Left; X < Bounds.Right; ++X)
    BlurLine(Target.At(X, Bounds.Top), Bounds.Height(), Bounds.Width(), Radius, Scratch);
}

uint8_t ApplyStyle(BlurStyle Style, uint8_t Sharp, uint8_t Soft) {
  switch (Style) {
    // The product cannot exceed 255 - Sharp, so the sum never passes 255: Sharp 200 and Soft 100
    // give 200 + 22 = 222.
    case BlurStyle::Solid: return Sharp + MultiplyLevels(Soft, kOpaque - Sharp);
    case BlurStyle::Outer: return MultiplyLevels(Soft, kOpaque - Sharp);
    case BlurStyle::Inner: return MultiplyLevels(Soft, Sharp);
    default: return Soft;
  }
}

// The shape on a larger, empty ground.
Mask Extended(const Mask& Shape, int Margin) {
  const IntRect& Bounds = Shape.Bounds();
  Mask Result(Bounds.Inflated(Margin));
  for (int Y = Bounds.Top; Y < Bounds.Bottom; ++Y)
    std::copy_n(Shape.At(Bounds.Left, Y), Bounds.Width(), Result.At(Bounds.Left, Y));
  return Result;
}

}  // namespace

int BlurReach(const MaskBlur& Blur) {
  return std::clamp(Blur.Radius, 0, kMaxBlurRadius);
}

Mask BlurMask(const Mask& Shape, const MaskBlur& Blur) {
  const int Reach = BlurReach(Blur);
  // A reach of 0 returns the shape unchanged whatever the style. Empty bounds must stop here,
  // since inflating them would make a ground that is not empty.
  if (Reach == 0 || Shape.Bounds().IsEmpty())
    return Shape;

  const Mask Sharp = Extended(Shape, Reach);
  Mask Soft = Sharp;
  // The passes' radii add up to the reach.
  for (int Pass = 0; Pass < kBoxPasses; ++Pass) {
    // A reach of 5 gives radii 1, 2 and 2; a reach of 1 gives 0, 0 and 1, and the zeros are
    // skipped.
    if (const int Radius = (Reach + Pass) / kBoxPasses; Radius > 0)
      BoxPass(Soft, Radius);
  }

  const IntRect& Bounds = Soft.Bounds();
  uint8_t* Levels = Soft.At(Bounds.Left, Bounds.Top);
  std::transform(Levels, Soft.At(Bounds.Left, Bounds.Bottom), Sharp.At(Bounds.Left, Bounds.Top), Levels,
                 [&](uint8_t Blurred, uint8_t Original) { return ApplyStyle(Blur.Style, Original, Blurred); });
  return Soft;
}

}  // namespace raster
