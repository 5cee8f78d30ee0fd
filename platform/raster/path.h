// A shape made of closed polygons, filled by the non-zero winding rule. Curves are flattened as they are added.
#pragma once

#include <span>
#include <vector>

#include "platform/raster/geometry.h"

namespace raster {

class Path {
 public:
  using Contour = std::vector<Point>;
  enum class Winding { Clockwise, CounterClockwise };

  // Starts a contour. Every contour is closed by a line back to its start.
  void MoveTo(Point To);
  void LineTo(Point To);
  void QuadTo(Point Control, Point To);

  void AddRoundRect(const Rect& Area, float Radius, Winding Direction = Winding::Clockwise);
  // The outline of a line through the points, with flat ends and bevelled corners.
  void AddStroke(std::span<const Point> Points, float Width);

  Path Transformed(const Matrix& Transform) const;
  Rect Bounds() const;
  std::span<const Contour> Contours() const { return mContours; }

  friend bool operator==(const Path&, const Path&) = default;

 private:
  std::vector<Contour> mContours;
};

}  // namespace raster
