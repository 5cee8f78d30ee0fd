/*
 * Builds shapes as lists of straight-edged contours. Curves and round corners become chords as
 * they are added, and a stroke becomes overlapping quads and triangles that the winding rule
 * merges. MoveTo starts a contour with its first point, so none is ever empty, and QuadTo and
 * Bounds rely on that. LineTo and QuadTo extend the last contour, whichever method began it.
 */
#include "platform/raster/path.h"

#include <algorithm>
#include <cmath>

namespace raster {
namespace {

constexpr int kMaxCurveSteps = 32;

Point Between(Point From, Point To, float Share) {
  return {From.X + (To.X - From.X) * Share, From.Y + (To.Y - From.Y) * Share};
}

Point Moved(Point From, Point By, float Times = 1) {
  return {From.X + By.X * Times, From.Y + By.Y * Times};
}

// Enough chords to stay within a sixteenth of a pixel of a curve that bulges by so many pixels.
int CurveSteps(float Bulge) {
  // Splitting a quadratic curve into N steps divides its bulge by N squared, so N above 4 x
  // sqrt(bulge) leaves under 1/16: a bulge of 4 takes 9 steps and strays by 4 / 81. The cap still
  // gives 1/16 at a bulge of 64.
  return std::clamp(RoundToInt(4 * std::sqrt(Bulge)) + 1, 1, kMaxCurveSteps);
}

// Overlapping pieces of a stroke add up only when they all wind the same way.
Path::Contour Clockwise(Path::Contour Convex) {
  const Point A = Convex[0], B = Convex[1], C = Convex[2];
  // Compares the two halves of the cross product of the first two edges. With y pointing down, a
  // negative result means counter-clockwise. Mixed directions would cancel where pieces overlap
  // and leave holes.
  if ((B.X - A.X) * (C.Y - B.Y) < (B.Y - A.Y) * (C.X - B.X))
    std::reverse(Convex.begin(), Convex.end());
  return Convex;
}

}  // namespace

void Path::MoveTo(Point To) {
  mContours.push_back({To});
}

void Path::LineTo(Point To) {
  if (mContours.empty())
    MoveTo({});
  mContours.back().push_back(To);
}

void Path::QuadTo(Point Control, Point To) {
  const Point From = mContours.empty() ? Point{} : mContours.back().back();
  const Point Middle = Between(From, To, 0.5f);
  // The control point's distance from the chord's middle is twice the bulge. Adding the two axes
  // never underestimates it, so the steps err towards too many.
  const int Steps = CurveSteps((std::abs(Control.X - Middle.X) + std::abs(Control.Y - Middle.Y)) / 2);
  for (int Step = 1; Step <= Steps; ++Step) {
    const float Share = static_cast<float>(Step) / static_cast<float>(Steps);
    LineTo(Between(Between(From, Control, Share), Between(Control, To, Share), Share));
  }
}

void Path::AddRoundRect(const Rect& Area, float Radius, Winding Direction) {
  if (Area.IsEmpty())
    return;
  // At most half the shorter side, so that the corner centres cannot cross.
  Radius = std::clamp(Radius, 0.0f, std::min(Area.Width(), Area.Height()) / 2);
  const Rect Centres = Area.Inflated(-Radius);
  const Point Corners[] = {{Centres.Right, Centres.Top},
                           {Centres.Right, Centres.Bottom},
                           {Centres.Left, Centres.Bottom},
                           {Centres.Left, Centres.Top}};
  // A quarter circle bulges by about 0.29 of its radius, so a third is enough: radius 12 takes 9
  // steps of 10 degrees.
  const int Steps = CurveSteps(Radius / 3);
  const Matrix Turn = Matrix::Rotation(90.0f / static_cast<float>(Steps), {});

  Contour& Outline = mContours.emplace_back();
  Point Axis{0, -Radius};
  for (const Point Centre : Corners) {
    Point Spoke = Axis;
    for (int Step = 0; Step < Steps; ++Step, Spoke = Turn.Map(Spoke))
      Outline.push_back(Moved(Centre, Spoke));
    // An exact quarter turn, so rounding built up in Spoke does not carry into the next corner and
    // the straight sides stay level.
    Axis = {-Axis.Y, Axis.X};
    Outline.push_back(Moved(Centre, Axis));
  }
  if (Direction == Winding::CounterClockwise)
    std::reverse(Outline.begin(), Outline.end());
}

void Path::AddStroke(std::span<const Point> Points, float Width) {
  Point LastSide;
  for (size_t Index = 1; Index < Points.size(); ++Index) {
    const Point From = Points[Index - 1], To = Points[Index];
    const Point Along = Moved(To, From, -1);
    const float Length = std::sqrt(Along.X * Along.X + Along.Y * Along.Y);
    // A repeated point has no direction and would divide by zero. LastSide is kept, so the next
    // real segment still gets its corner.
    if (Length == 0)
      continue;
    const Point Side{-Along.Y / Length * Width / 2, Along.X / Length * Width / 2};
    mContours.push_back(Clockwise({Moved(From, Side), Moved(To, Side), Moved(To, Side, -1), Moved(From, Side, -1)}));
    if (LastSide != Point{}) {
      // Picks the outer side of the bend, where the quads leave a wedge open. Going right and then
      // down with width 4, the sides are (0, 2) and (-2, 0), so -1 puts the triangle at the top
      // right.
      const float Outwards = LastSide.X * Side.Y > LastSide.Y * Side.X ? -1 : 1;
      mContours.push_back(Clockwise({From, Moved(From, LastSide, Outwards), Moved(From, Side, Outwards)}));
    }
    LastSide = Side;
  }
}

// Moves the flattened vertices without adding any. A mirroring transform reverses all contours
// alike, so the filled area still follows the same rule.
Path Path::Transformed(const Matrix& Transform) const {
  Path Result = *this;
  for (Contour& Outline : Result.mContours) {
    for (Point& Vertex : Outline)
      Vertex = Transform.Map(Vertex);
  }
  return Result;
}

Rect Path::Bounds() const {
  if (mContours.empty())
    return {};
  // Starts from a real vertex, because a zero box would pull the origin into the bounds.
  const Point First = mContours.front().front();
  Rect Box{First.X, First.Y, First.X, First.Y};
  for (const Contour& Outline : mContours) {
    for (const Point Vertex : Outline) {
      Box = {std::min(Box.Left, Vertex.X), std::min(Box.Top, Vertex.Y), std::max(Box.Right, Vertex.X),
             std::max(Box.Bottom, Vertex.Y)};
    }
  }
  return Box;
}

}  // namespace raster
