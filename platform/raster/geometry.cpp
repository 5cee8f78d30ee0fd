/*
 * Turns float coordinates into whole pixels, and builds, combines and inverts affine transforms.
 * Both roundings go through Floor, which pins extreme input, so they share its limits. Matrix
 * products read right to left: the right-hand transform acts on a point first.
 */
#include "platform/raster/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace raster {
namespace {

constexpr int kFarAway = 1 << 22;

int Floor(float Value) {
  // Written as a negation so that NaN, which fails any ordering test, is pinned here too and does
  // not reach the cast.
  if (!(Value > -kFarAway))
    return -kFarAway;
  if (Value > kFarAway)
    return kFarAway;
  const int Whole = static_cast<int>(Value);
  // The cast cuts towards zero: -1.5 becomes -1, which is greater than the value, so the result is
  // -2.
  return static_cast<float>(Whole) > Value ? Whole - 1 : Whole;
}

// Quarter turns must come out exact, or they would blur what they turn.
float SnapToZero(double Value) {
  return std::abs(Value) < 1e-9 ? 0 : static_cast<float>(Value);
}

}  // namespace

int RoundToInt(float Value) {
  return Floor(Value + 0.5f);
}

IntRect Round(const Rect& Area) {
  return {RoundToInt(Area.Left), RoundToInt(Area.Top), RoundToInt(Area.Right), RoundToInt(Area.Bottom)};
}

IntRect RoundOut(const Rect& Area) {
  // Negating twice turns Floor into a ceiling: a right edge of 2.1 gives -Floor(-2.1) = 3.
  return {Floor(Area.Left), Floor(Area.Top), -Floor(-Area.Right), -Floor(-Area.Bottom)};
}

Matrix Matrix::Rotation(float Degrees, Point Pivot) {
  const double Radians = Degrees * std::numbers::pi / 180;
  const float Sine = SnapToZero(std::sin(Radians));
  const float Cosine = SnapToZero(std::cos(Radians));
  const Matrix Turn{.ScaleX = Cosine, .SkewX = -Sine, .SkewY = Sine, .ScaleY = Cosine};
  return Translation(Pivot.X, Pivot.Y) * Turn * Translation(-Pivot.X, -Pivot.Y);
}

Rect Matrix::MapRect(const Rect& Area) const {
  const Point A = Map({Area.Left, Area.Top});
  const Point B = Map({Area.Right, Area.Top});
  const Point C = Map({Area.Right, Area.Bottom});
  const Point D = Map({Area.Left, Area.Bottom});
  return {std::min({A.X, B.X, C.X, D.X}), std::min({A.Y, B.Y, C.Y, D.Y}), std::max({A.X, B.X, C.X, D.X}),
          std::max({A.Y, B.Y, C.Y, D.Y})};
}

Matrix Matrix::Inverse() const {
  const float Area = Determinant();
  const Matrix Linear{.ScaleX = ScaleY / Area, .SkewX = -SkewX / Area, .SkewY = -SkewY / Area, .ScaleY = ScaleX / Area};
  // The offset is undone before the linear part: with scale 2 and offset 10, 3 maps to 16, and (16
  // - 10) / 2 is 3 again.
  return Linear * Translation(-OffsetX, -OffsetY);
}

Matrix Matrix::operator*(const Matrix& First) const {
  const Point Offset = Map({First.OffsetX, First.OffsetY});
  return {.ScaleX = ScaleX * First.ScaleX + SkewX * First.SkewY,
          .SkewX = ScaleX * First.SkewX + SkewX * First.ScaleY,
          .OffsetX = Offset.X,
          .SkewY = SkewY * First.ScaleX + ScaleY * First.SkewY,
          .ScaleY = SkewY * First.SkewX + ScaleY * First.ScaleY,
          .OffsetY = Offset.Y};
}

}  // namespace raster
