/*
 * Turns a path into coverage levels with FreeType's smooth rasteriser. RasterisePath cuts the
 * path's bounds to the limit, looks for the same shape in a small cache, and otherwise renders
 * into a zeroed mask, hardens it if asked and keeps a copy. The cache is shared by all callers and
 * takes no lock, so calls must not overlap.
 */
#include "platform/raster/mask.h"

#include <algorithm>

#include "platform/raster/freetype_library.h"
#include "platform/raster/path.h"

namespace raster {
namespace {

constexpr int kSubpixels = 64;  // FreeType's 26.6 coordinates
constexpr uint8_t kHalfCovered = 128;

// Rounds before it moves the origin, by whole pixels, so that the shape is the same wherever the mask begins.
FT_Vector ToOutlinePoint(Point Vertex, const IntRect& Bounds) {
  // FreeType's y axis points up, so y is measured from the bottom edge: with Bottom at 10, a y of
  // 2.5 becomes 640 - 160 = 480, which is 7.5 pixels up.
  return {RoundToInt(Vertex.X * kSubpixels) - Bounds.Left * kSubpixels,
          Bounds.Bottom * kSubpixels - RoundToInt(Vertex.Y * kSubpixels)};
}

void RenderOutline(const Path& Shape, Mask& Target) {
  using ContourEnd = std::remove_pointer_t<decltype(FT_Outline::contours)>;
  using Tag = std::remove_pointer_t<decltype(FT_Outline::tags)>;

  const IntRect& Bounds = Target.Bounds();
  std::vector<FT_Vector> Points;
  std::vector<ContourEnd> Ends;
  for (const Path::Contour& Contour : Shape.Contours()) {
    // A contour goes in whole or not at all, so the counts and end indices below stay within
    // FreeType's limit.
    if (Points.size() + Contour.size() > FT_OUTLINE_POINTS_MAX)
      break;
    for (const Point Vertex : Contour)
      Points.push_back(ToOutlinePoint(Vertex, Bounds));
    // FreeType wants the index of each contour's last point: contours of 4 and 3 points give 3 and
    // 6. This relies on no contour being empty.
    Ends.push_back(static_cast<ContourEnd>(Points.size() - 1));
  }
  std::vector<Tag> Tags(Points.size(), FT_CURVE_TAG_ON);

  // Flags left at zero select the non-zero winding rule, which overlapping stroke pieces depend
  // on.
  FT_Outline Outline{};
  Outline.n_contours = static_cast<ContourEnd>(Ends.size());
  Outline.n_points = static_cast<ContourEnd>(Points.size());
  Outline.points = Points.data();
  Outline.tags = Tags.data();
  Outline.contours = Ends.data();

  FT_Bitmap Levels{};
  Levels.rows = Bounds.Height();
  Levels.width = Bounds.Width();
  // A positive pitch puts the top row first, as Mask stores it; rows have no padding, so it equals
  // the width.
  Levels.pitch = Bounds.Width();
  Levels.buffer = Target.At(Bounds.Left, Bounds.Top);
  Levels.num_grays = 256;
  Levels.pixel_mode = FT_PIXEL_MODE_GRAY;
  FT_Outline_Get_Bitmap(FreeTypeLibrary(), &Outline, &Levels);
}

void Harden(Mask& Target) {
  const IntRect& Bounds = Target.Bounds();
  for (uint8_t& Level : std::span(Target.At(Bounds.Left, Bounds.Top), Target.At(Bounds.Left, Bounds.Bottom)))
    Level = Level >= kHalfCovered ? kOpaque : 0;
}

// Widgets of one size draw the same box each time they render, each into its own surface, so the last few small shapes
// are kept with their coverage.
class CShapeCache {
 public:
  static constexpr size_t kKeptShapes = 16;
  static constexpr int kLargestKeptArea = 32 * 1024;  // pixels, a byte each

  // The result points into the cache and lasts only until the next Keep, so it has to be copied
  // first. Vertices are compared exactly, so the same box at another position is a miss.
  const Mask* Find(const Path& Shape, const IntRect& Bounds, bool AntiAlias) const {
    for (const SHAPE& Kept : mShapes) {
      if (Kept.Coverage.Bounds() == Bounds && Kept.AntiAlias == AntiAlias && Kept.Shape == Shape)
        return &Kept.Coverage;
    }
    return nullptr;
  }

  void Keep(const Path& Shape, bool AntiAlias, const Mask& Coverage) {
    const IntRect& Bounds = Coverage.Bounds();
    if (Bounds.Width() * Bounds.Height() > kLargestKeptArea)
      return;
    if (mShapes.size() < kKeptShapes)
      mShapes.push_back({Shape, AntiAlias, Coverage});
    else
      mShapes[mNext] = {Shape, AntiAlias, Coverage};
    // Sixteen additions bring this back to 0, so the seventeenth shape replaces the oldest.
    mNext = (mNext + 1) % kKeptShapes;
  }

 private:
  struct SHAPE {
    Path Shape;
    bool AntiAlias;
    Mask Coverage;
  };
  std::vector<SHAPE> mShapes;
  size_t mNext = 0;
};

CShapeCache& ShapeCache() {
  static CShapeCache& Instance = *new CShapeCache;
  return Instance;
}

}  // namespace

// Empty or inverted bounds become all zero first, so a negative width cannot turn into a huge
// size. The level count reads mBounds, which therefore has to be declared before mLevels.
Mask::Mask(const IntRect& Bounds, uint8_t Level)
    : mBounds(Bounds.IsEmpty() ? IntRect{} : Bounds),
      mLevels(static_cast<size_t>(mBounds.Width()) * mBounds.Height(), Level) {}

void Mask::Intersect(const Mask& Other) {
  for (int Y = mBounds.Top; Y < mBounds.Bottom; ++Y) {
    uint8_t* Levels = At(mBounds.Left, Y);
    std::transform(Levels, Levels + mBounds.Width(), Other.At(mBounds.Left, Y), Levels, MultiplyLevels);
  }
}

Mask RasterisePath(const Path& Shape, const IntRect& Limit, bool AntiAlias) {
  const IntRect Bounds = RoundOut(Shape.Bounds()).Intersection(Limit);
  if (Bounds.IsEmpty())
    return Mask(Bounds);
  if (const Mask* Kept = ShapeCache().Find(Shape, Bounds, AntiAlias))
    return *Kept;
  Mask Result(Bounds);
  RenderOutline(Shape, Result);
  if (!AntiAlias)
    Harden(Result);
  // Kept after hardening, so that a hit can be returned as it is.
  ShapeCache().Keep(Shape, AntiAlias, Result);
  return Result;
}

}  // namespace raster
