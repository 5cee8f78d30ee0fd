#include "platform/raster/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/blend.h"
#include "platform/raster/mask.h"
#include "platform/raster/path.h"
#include "platform/raster/shader.h"
#include "platform/raster/typeface.h"

namespace raster {
namespace {

Path RectPath(const Rect& Area) {
  Path Shape;
  Shape.AddRoundRect(Area, 0);
  return Shape;
}

bool HasGradient(const Paint& Style) {
  return Style.Gradient && Style.Gradient->Radius > 0;
}

// The stroke width before the transform.
float StrokeWidthOf(const Paint& Style, const Matrix& Transform) {
  return Style.StrokeWidth > 0 ? Style.StrokeWidth : 1 / std::sqrt(std::abs(Transform.Determinant()));
}

// Marks one pixel for each step along the line's longer axis, both ends included.
void TraceHairline(Mask& Target, Point From, Point To) {
  const int StartX = RoundToInt(From.X - 0.5f), StartY = RoundToInt(From.Y - 0.5f);
  const int64_t Across = RoundToInt(To.X - 0.5f) - StartX, Down = RoundToInt(To.Y - 0.5f) - StartY;
  const int64_t Steps = std::max({Across, -Across, Down, -Down, int64_t{1}});
  const auto Share = [Steps](int64_t Distance, int64_t Step) {
    return static_cast<int>((2 * Distance * Step + (Distance < 0 ? -Steps : Steps)) / (2 * Steps));
  };
  for (int64_t Step = 0; Step <= Steps; ++Step) {
    const int X = StartX + Share(Across, Step), Y = StartY + Share(Down, Step);
    if (Target.Bounds().Intersects(IntRect::FromSize(X, Y, 1, 1)))
      *Target.At(X, Y) = kOpaque;
  }
}

}  // namespace

void Canvas::Save() {
  mSavedStates.push_back(mState);
}

void Canvas::Restore() {
  if (mSavedStates.empty())
    return;
  mState = std::move(mSavedStates.back());
  mSavedStates.pop_back();
}

void Canvas::Translate(float X, float Y) {
  mState.Transform = mState.Transform * Matrix::Translation(X, Y);
}

void Canvas::Scale(float X, float Y) {
  mState.Transform = mState.Transform * Matrix::Scaling(X, Y);
}

void Canvas::Rotate(float Degrees, Point Pivot) {
  mState.Transform = mState.Transform * Matrix::Rotation(Degrees, Pivot);
}

void Canvas::ClipRect(const Rect& Area) {
  if (Area.IsEmpty())
    mState.Clip = IntRect{};
  else if (mState.Transform.IsAxisAligned())
    mState.Clip = ClipBounds().Intersection(Round(mState.Transform.MapRect(Area)));
  else
    ClipPath(RectPath(Area));
}

void Canvas::ClipPath(const Path& Shape) {
  Mask Coverage = RasterisePath(Shape.Transformed(mState.Transform), ClipBounds(), true);
  if (mState.ClipMask)
    Coverage.Intersect(*mState.ClipMask);
  mState.Clip = Coverage.Bounds();
  mState.ClipMask = std::make_shared<const Mask>(std::move(Coverage));
}

IntRect Canvas::ClipBounds() const {
  return mState.Clip ? mState.Clip->Intersection(mTarget.Bounds()) : mTarget.Bounds();
}

void Canvas::Fill(Argb Colour) {
  SolidShader Source(Colour);
  FillArea(mTarget.Bounds(), Source);
}

void Canvas::DrawRect(const Rect& Area, const Paint& Style) {
  DrawRoundRect(Area, 0, Style);
}

void Canvas::DrawRoundRect(const Rect& Area, float Radius, const Paint& Style) {
  if (Area.IsEmpty())
    return;
  Path Shape;
  if (Style.Style == PaintStyle::Stroke) {
    const float Half = StrokeWidthOf(Style, mState.Transform) / 2;
    Shape.AddRoundRect(Area.Inflated(Half), Radius > 0 ? Radius + Half : 0);
    Shape.AddRoundRect(Area.Inflated(-Half), Radius - Half, Path::Winding::CounterClockwise);
    return DrawPath(Shape, Style);
  }

  const Rect Mapped = mState.Transform.MapRect(Area);
  const bool WholePixels = !Style.AntiAlias || ToRect(Round(Mapped)) == Mapped;
  if (Radius <= 0 && WholePixels && mState.Transform.IsAxisAligned() && Style.Blur.Radius <= 0 && !HasGradient(Style)) {
    SolidShader Source(Style.Colour);
    return FillArea(Round(Mapped), Source);
  }
  Shape.AddRoundRect(Area, Radius);
  DrawPath(Shape, Style);
}

void Canvas::DrawLine(Point From, Point To, const Paint& Style) {
  const Point Ends[] = {From, To};
  DrawPolyline(Ends, Style);
}

void Canvas::DrawPolyline(std::span<const Point> Points, const Paint& Style) {
  Path Shape;
  Shape.AddStroke(Points, StrokeWidthOf(Style, mState.Transform));
  if (Style.AntiAlias || Style.StrokeWidth > 0)
    return DrawPath(Shape, Style);

  // Thresholding a thin outline would leave gaps and doubled pixels.
  Mask Coverage(RoundOut(mState.Transform.MapRect(Shape.Bounds())).Inflated(1).Intersection(ShapeLimit(Style)));
  for (size_t Index = 1; Index < Points.size(); ++Index)
    TraceHairline(Coverage, mState.Transform.Map(Points[Index - 1]), mState.Transform.Map(Points[Index]));
  PaintMask(Coverage, 0, 0, Style);
}

void Canvas::DrawPath(const Path& Shape, const Paint& Style) {
  PaintMask(RasterisePath(Shape.Transformed(mState.Transform), ShapeLimit(Style), Style.AntiAlias), 0, 0, Style);
}

void Canvas::DrawBitmap(const Bitmap& Image, float X, float Y, const BitmapPaint& Style) {
  DrawBitmapRect(Image, Image.Bounds(), ToRect(Image.Bounds()).Translated(X, Y), Style);
}

void Canvas::DrawBitmapRect(const Bitmap& Image, const IntRect& Source, const Rect& Destination,
                            const BitmapPaint& Style) {
  const IntRect Present = Source.Intersection(Image.Bounds());
  if (Present.IsEmpty() || Destination.IsEmpty() || Style.Alpha == 0)
    return;
  const Rect From = ToRect(Source);
  const Matrix Transform = mState.Transform * Matrix::Translation(Destination.Left, Destination.Top) *
                           Matrix::Scaling(Destination.Width() / From.Width(), Destination.Height() / From.Height()) *
                           Matrix::Translation(-From.Left, -From.Top);
  BitmapShader Pixels(Image, Present, Transform, Style);
  if (Transform.IsAxisAligned())
    FillArea(Round(Transform.MapRect(ToRect(Present))), Pixels);
  else
    FillMask(RasterisePath(RectPath(ToRect(Present)).Transformed(Transform), ClipBounds(), true), 0, 0, Pixels);
}

void Canvas::DrawText(std::u16string_view Text, Point Pen, const Paint& Style) {
  if (Style.Face == nullptr)
    return;
  while (!Text.empty()) {
    const char32_t Character = TakeCodePoint(Text);
    if (mState.Transform.IsTranslation()) {
      const Point Origin = mState.Transform.Map(Pen);
      const Glyph& Shape = Style.Face->GetGlyph(Character, Style.TextSize);
      PaintMask(Shape.Coverage, RoundToInt(Origin.X), RoundToInt(Origin.Y), Style);
      Pen.X += static_cast<float>(Shape.Advance);
    } else {
      const Path Outline = Style.Face->GetOutline(Character, Style.TextSize)
                               .Transformed(mState.Transform * Matrix::Translation(Pen.X, Pen.Y));
      PaintMask(RasterisePath(Outline, ShapeLimit(Style), true), 0, 0, Style);
      Pen.X += static_cast<float>(GlyphAdvance(Character, Style));
    }
  }
}

// A blur brings in parts of the shape that lie outside the clip.
IntRect Canvas::ShapeLimit(const Paint& Style) const {
  return ClipBounds().Inflated(BlurReach(Style.Blur));
}

void Canvas::PaintMask(const Mask& Coverage, int X, int Y, const Paint& Style) {
  const bool Blurred = Style.Blur.Radius > 0;
  const Mask Soft = Blurred ? BlurMask(Coverage, Style.Blur) : Mask();
  if (HasGradient(Style)) {
    GradientShader Source(*Style.Gradient, mState.Transform);
    FillMask(Blurred ? Soft : Coverage, X, Y, Source);
  } else {
    FillMask(Blurred ? Soft : Coverage, X, Y, Premultiply(Style.Colour));
  }
}

void Canvas::FillArea(const IntRect& Area, Shader& Source) {
  const IntRect Visible = Area.Intersection(ClipBounds());
  if (mState.ClipMask)
    return FillMask(Mask(Visible, kOpaque), 0, 0, Source);
  mDrawn = mDrawn.Union(Visible);
  for (int Y = Visible.Top; Y < Visible.Bottom; ++Y)
    Source.BlendRun(mTarget.Row(Y) + Visible.Left, Visible.Left, Y, Visible.Width());
}

// Blend(target, column, row, levels, count) for each run of at most a shader's length, with the clip applied.
template <typename Blender>
void Canvas::ForEachMaskedRun(const Mask& Coverage, int X, int Y, const Blender& Blend) {
  const IntRect Visible = Coverage.Bounds().Translated(X, Y).Intersection(ClipBounds());
  mDrawn = mDrawn.Union(Visible);
  uint8_t Clipped[Shader::kMaxRun];
  for (int Row = Visible.Top; Row < Visible.Bottom; ++Row) {
    for (int Column = Visible.Left; Column < Visible.Right; Column += Shader::kMaxRun) {
      const int Count = std::min(Visible.Right - Column, Shader::kMaxRun);
      const uint8_t* Levels = Coverage.At(Column - X, Row - Y);
      if (mState.ClipMask) {
        std::transform(Levels, Levels + Count, mState.ClipMask->At(Column, Row), Clipped, MultiplyLevels);
        Levels = Clipped;
      }
      Blend(mTarget.Row(Row) + Column, Column, Row, Levels, Count);
    }
  }
}

void Canvas::FillMask(const Mask& Coverage, int X, int Y, Shader& Source) {
  ForEachMaskedRun(Coverage, X, Y, [&](Pixel* Target, int Column, int Row, const uint8_t* Levels, int Count) {
    BlendMaskedRow(Target, Source.Shade(Column, Row, Count), Levels, Count);
  });
}

void Canvas::FillMask(const Mask& Coverage, int X, int Y, Pixel Colour) {
  ForEachMaskedRun(Coverage, X, Y, [&](Pixel* Target, int, int, const uint8_t* Levels, int Count) {
    BlendMaskedColourRow(Target, Colour, Levels, Count);
  });
}

}  // namespace raster
