#include "platform/raster/shader.h"

#include <algorithm>
#include <cstring>

#include "platform/raster/blend.h"

namespace raster {
namespace {

constexpr int kFixedShift = 16;
constexpr int64_t kFixedOne = 1 << kFixedShift;
constexpr int64_t kFixedFraction = kFixedOne - 1;

constexpr int kFilterShift = 10;
constexpr int kFilterColumns = 5;
constexpr int kMaxFilterTerm = 1024 << kFilterShift;  // five such products still fit 32 bits

int64_t ToFixed(double Value) {
  constexpr double kLimit = 1 << 24;
  if (!(Value > -kLimit && Value < kLimit))
    return 0;
  return static_cast<int64_t>(Value * kFixedOne + (Value < 0 ? -0.5 : 0.5));
}

// Goes Share / 256 of the way, in all four channels.
Pixel Mix(Pixel From, Pixel To, uint32_t Share) {
  constexpr uint32_t kLanes = 0x00FF00FF;
  const uint32_t Even = (From & kLanes) * (256 - Share) + (To & kLanes) * Share;
  const uint32_t Odd = (From >> 8 & kLanes) * (256 - Share) + (To >> 8 & kLanes) * Share;
  return (Even >> 8 & kLanes) | (Odd & ~kLanes);
}

int Unpremultiply(int Channel, int Alpha) {
  if (Alpha == kOpaque || Alpha == 0)
    return Channel;
  return std::min((Channel * kOpaque + Alpha / 2) / Alpha, int{kOpaque});
}

}  // namespace

void Shader::BlendRun(Pixel* Target, int X, int Y, int Count) {
  for (int Done = 0; Done < Count; Done += kMaxRun) {
    const int Run = std::min(Count - Done, kMaxRun);
    BlendRow(Target + Done, Shade(X + Done, Y, Run), Run, kOpaque);
  }
}

const Pixel* SolidShader::Shade(int, int, int Count) {
  if (Count > mFilled) {
    FillRow(mRun.data(), mValue, Count);
    mFilled = Count;
  }
  return mRun.data();
}

void SolidShader::BlendRun(Pixel* Target, int, int, int Count) {
  BlendColourRow(Target, mValue, Count);
}

FixedMapping::FixedMapping(const Matrix& Transform)
    : mOrigin{ToFixed(Transform.OffsetX + (double{Transform.ScaleX} + Transform.SkewX) / 2),
              ToFixed(Transform.OffsetY + (double{Transform.SkewY} + Transform.ScaleY) / 2)},
      mPerColumn{ToFixed(Transform.ScaleX), ToFixed(Transform.SkewY)},
      mPerRow{ToFixed(Transform.SkewX), ToFixed(Transform.ScaleY)} {}

GradientShader::GradientShader(const RadialGradient& Gradient, const Matrix& Transform)
    : mMapping(Matrix::Scaling(kSteps / Gradient.Radius, kSteps / Gradient.Radius) *
               Matrix::Translation(-Gradient.Centre.X, -Gradient.Centre.Y) * Transform.Inverse()) {
  for (int Step = 0; Step < kSteps; ++Step)
    mRamp[Step] = Premultiply(Mix(Gradient.Inner, Gradient.Outer, Step * 256 / (kSteps - 1)));
}

const Pixel* GradientShader::Shade(int X, int Y, int Count) {
  // Neighbours lie at nearly the same distance, so the square root is followed from pixel to pixel.
  int64_t Step = 0;
  for (int Index = 0; Index < Count; ++Index) {
    const auto [U, V] = mMapping.At(X + Index, Y);
    const int64_t Across = std::min(std::max(U, -U), kSteps * kFixedOne);
    const int64_t Down = std::min(std::max(V, -V), kSteps * kFixedOne);
    const int64_t Squared = (Across * Across + Down * Down) >> 2 * kFixedShift;
    while (Step < kSteps - 1 && (Step + 1) * (Step + 1) <= Squared)
      ++Step;
    while (Step * Step > Squared)
      --Step;
    mRun[Index] = mRamp[Step];
  }
  return mRun.data();
}

ColourFilter::ColourFilter(const ColourMatrix& Terms) {
  std::transform(Terms.begin(), Terms.end(), mTerms.begin(), [](float Term) {
    return std::clamp(RoundToInt(Term * (1 << kFilterShift)), -kMaxFilterTerm, kMaxFilterTerm);
  });
}

Pixel ColourFilter::Apply(Pixel Value) const {
  const int Alpha = AlphaOf(Value);
  const int Red = Unpremultiply(RedOf(Value), Alpha);
  const int Green = Unpremultiply(GreenOf(Value), Alpha);
  const int Blue = Unpremultiply(BlueOf(Value), Alpha);
  const auto Channel = [&](int Row) {
    const int32_t* Term = &mTerms[Row * kFilterColumns];
    const int Sum = Term[0] * Red + Term[1] * Green + Term[2] * Blue + Term[3] * Alpha + Term[4];
    return static_cast<uint32_t>(std::clamp((Sum + (1 << (kFilterShift - 1))) >> kFilterShift, 0, int{kOpaque}));
  };
  return Premultiply(PackArgb(Channel(3), Channel(0), Channel(1), Channel(2)));
}

BitmapShader::BitmapShader(const Bitmap& Image, const IntRect& Source, const Matrix& Transform,
                           const BitmapPaint& Style)
    : mImage(Image),
      mSource(Source),
      mMapping(Matrix::Translation(-0.5f, -0.5f) * Transform.Inverse()),
      mUnscaled(Transform.IsTranslation() && ((mMapping.At(0, 0).U | mMapping.At(0, 0).V) & kFixedFraction) == 0),
      mAlpha(Style.Alpha) {
  if (Style.Filter != nullptr)
    mFilter.emplace(*Style.Filter);
}

const Pixel* BitmapShader::DirectRun(int X, int Y, int Count) const {
  if (!mUnscaled)
    return nullptr;
  const int64_t Column = mMapping.At(X, Y).U >> kFixedShift;
  const int64_t Row = mMapping.At(X, Y).V >> kFixedShift;
  if (Column < mSource.Left || Column + Count > mSource.Right || Row < mSource.Top || Row >= mSource.Bottom)
    return nullptr;
  return mImage.Row(static_cast<int>(Row)) + Column;
}

Pixel BitmapShader::Sample(FixedMapping::Position Where) const {
  const int64_t U = std::clamp(Where.U, mSource.Left * kFixedOne, (mSource.Right - 1) * kFixedOne);
  const int64_t V = std::clamp(Where.V, mSource.Top * kFixedOne, (mSource.Bottom - 1) * kFixedOne);
  const auto Across = static_cast<uint32_t>((U & kFixedFraction) >> 8);
  const auto Down = static_cast<uint32_t>((V & kFixedFraction) >> 8);
  // A share of 0 must not look at the neighbour: on the last row or column there is none.
  const Pixel* Upper = mImage.Row(static_cast<int>(V >> kFixedShift)) + (U >> kFixedShift);
  const Pixel* Lower = Down != 0 ? Upper + mImage.Width() : Upper;
  const int Next = Across != 0 ? 1 : 0;
  return Mix(Mix(Upper[0], Upper[Next], Across), Mix(Lower[0], Lower[Next], Across), Down);
}

const Pixel* BitmapShader::Shade(int X, int Y, int Count) {
  const Pixel* Direct = DirectRun(X, Y, Count);
  for (int Index = 0; Index < Count; ++Index) {
    Pixel Value = Direct != nullptr ? Direct[Index] : Sample(mMapping.At(X + Index, Y));
    if (mFilter)
      Value = mFilter->Apply(Value);
    mRun[Index] = mAlpha == kOpaque ? Value : ScalePixel(Value, mAlpha);
  }
  return mRun.data();
}

void BitmapShader::BlendRun(Pixel* Target, int X, int Y, int Count) {
  const Pixel* Direct = mFilter ? nullptr : DirectRun(X, Y, Count);
  if (Direct == nullptr)
    Shader::BlendRun(Target, X, Y, Count);
  else if (mImage.IsOpaque() && mAlpha == kOpaque)
    memcpy(Target, Direct, Count * sizeof(Pixel));
  else
    BlendRow(Target, Direct, Count, mAlpha);
}

}  // namespace raster
