// Points, rectangles and affine transforms. The y axis points down, and pixel (x, y) is the square from (x, y) to
// (x + 1, y + 1).
#pragma once

namespace raster {

struct Point {
  float X = 0;
  float Y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

// The right and bottom edges are exclusive.
template <typename T>
struct BasicRect {
  T Left = 0;
  T Top = 0;
  T Right = 0;
  T Bottom = 0;

  static constexpr BasicRect FromSize(T X, T Y, T Width, T Height) { return {X, Y, X + Width, Y + Height}; }

  constexpr T Width() const { return Right - Left; }
  constexpr T Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return !(Left < Right && Top < Bottom); }
  constexpr bool Intersects(const BasicRect& Other) const { return !Intersection(Other).IsEmpty(); }
  constexpr BasicRect Translated(T X, T Y) const { return {Left + X, Top + Y, Right + X, Bottom + Y}; }
  constexpr BasicRect Inflated(T By) const { return {Left - By, Top - By, Right + By, Bottom + By}; }

  // All zero when the two do not overlap.
  constexpr BasicRect Intersection(const BasicRect& Other) const {
    const BasicRect Common{Max(Left, Other.Left), Max(Top, Other.Top), Min(Right, Other.Right),
                           Min(Bottom, Other.Bottom)};
    return Common.IsEmpty() ? BasicRect{} : Common;
  }

  // The bounding box of both; an empty rectangle adds nothing.
  constexpr BasicRect Union(const BasicRect& Other) const {
    if (IsEmpty() || Other.IsEmpty())
      return IsEmpty() ? Other : *this;
    return {Min(Left, Other.Left), Min(Top, Other.Top), Max(Right, Other.Right), Max(Bottom, Other.Bottom)};
  }

  friend bool operator==(const BasicRect&, const BasicRect&) = default;

 private:
  static constexpr T Min(T A, T B) { return A < B ? A : B; }
  static constexpr T Max(T A, T B) { return A > B ? A : B; }
};

using Rect = BasicRect<float>;
using IntRect = BasicRect<int>;

constexpr Rect ToRect(const IntRect& Area) {
  return {static_cast<float>(Area.Left), static_cast<float>(Area.Top), static_cast<float>(Area.Right),
          static_cast<float>(Area.Bottom)};
}

// The nearest whole number. Values far beyond any screen, and NaN, are pinned so that sums cannot overflow.
int RoundToInt(float Value);
// The pixels whose centres lie inside the rectangle.
IntRect Round(const Rect& Area);
// Every pixel that the rectangle touches.
IntRect RoundOut(const Rect& Area);

// Maps (x, y) to (ScaleX x + SkewX y + OffsetX, SkewY x + ScaleY y + OffsetY).
struct Matrix {
  float ScaleX = 1;
  float SkewX = 0;
  float OffsetX = 0;
  float SkewY = 0;
  float ScaleY = 1;
  float OffsetY = 0;

  static constexpr Matrix Translation(float X, float Y) { return {.OffsetX = X, .OffsetY = Y}; }
  static constexpr Matrix Scaling(float X, float Y) { return {.ScaleX = X, .ScaleY = Y}; }
  // Clockwise on the screen.
  static Matrix Rotation(float Degrees, Point Pivot);

  constexpr bool IsAxisAligned() const { return SkewX == 0 && SkewY == 0; }
  constexpr bool IsTranslation() const { return IsAxisAligned() && ScaleX == 1 && ScaleY == 1; }
  constexpr float Determinant() const { return ScaleX * ScaleY - SkewX * SkewY; }

  constexpr Point Map(Point From) const {
    return {ScaleX * From.X + SkewX * From.Y + OffsetX, SkewY * From.X + ScaleY * From.Y + OffsetY};
  }
  // The bounding box of the mapped corners.
  Rect MapRect(const Rect& Area) const;
  // Needs a determinant other than 0.
  Matrix Inverse() const;

  // The transform that applies First and then this one.
  Matrix operator*(const Matrix& First) const;
};

}  // namespace raster
