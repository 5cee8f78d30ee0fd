// Draws into a bitmap through a transform and a clip. Everything is blended source-over, and a pixel comes out the
// same whatever rectangle the drawing was clipped to, so a partial repaint matches a full one.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/raster/geometry.h"
#include "platform/raster/paint.h"

namespace raster {

class Mask;
class Path;
class Shader;

class Canvas {
 public:
  // The bitmap must outlive the canvas. It may be empty, and may be given a new size between drawings.
  explicit Canvas(Bitmap& Target) : mTarget(Target) {}

  Bitmap& Target() { return mTarget; }

  // Push and pop the transform and the clip; see also SavedState.
  void Save();
  void Restore();

  // Each applies to what is drawn afterwards, ahead of the transform so far.
  void Translate(float X, float Y);
  void Scale(float X, float Y);
  void Rotate(float Degrees, Point Pivot);

  // Each narrows the clip.
  void ClipRect(const Rect& Area);
  void ClipPath(const Path& Shape);
  // The pixels of the target that drawing can still reach.
  IntRect ClipBounds() const;
  // A box around every pixel that this canvas has drawn on.
  IntRect DrawnBounds() const { return mDrawn; }

  // Covers the whole clip.
  void Fill(Argb Colour);
  void DrawRect(const Rect& Area, const Paint& Style);
  // A radius of 0 or less gives a plain rectangle.
  void DrawRoundRect(const Rect& Area, float Radius, const Paint& Style);
  void DrawLine(Point From, Point To, const Paint& Style);
  void DrawPolyline(std::span<const Point> Points, const Paint& Style);
  void DrawPath(const Path& Shape, const Paint& Style);

  void DrawBitmap(const Bitmap& Image, float X, float Y, const BitmapPaint& Style = {});
  // Stretches the Source part of the image over Destination, with bilinear filtering.
  void DrawBitmapRect(const Bitmap& Image, const IntRect& Source, const Rect& Destination,
                      const BitmapPaint& Style = {});

  // One line of anti-aliased text, from a pen position on its baseline.
  void DrawText(std::u16string_view Text, Point Pen, const Paint& Style);

 private:
  struct State {
    Matrix Transform;
    std::optional<IntRect> Clip;
    std::shared_ptr<const Mask> ClipMask;  // covers at least Clip; null while the clip is a rectangle
  };

  // These work in the target's pixels, after the transform.
  void FillArea(const IntRect& Area, Shader& Source);
  void FillMask(const Mask& Coverage, int X, int Y, Shader& Source);
  void FillMask(const Mask& Coverage, int X, int Y, Pixel Colour);
  template <typename Blender>
  void ForEachMaskedRun(const Mask& Coverage, int X, int Y, const Blender& Blend);
  void PaintMask(const Mask& Coverage, int X, int Y, const Paint& Style);
  IntRect ShapeLimit(const Paint& Style) const;

  Bitmap& mTarget;
  IntRect mDrawn;
  State mState;
  std::vector<State> mSavedStates;
};

// Restores a canvas's transform and clip when it goes out of scope.
class SavedState {
 public:
  explicit SavedState(Canvas& Target) : mCanvas(Target) { mCanvas.Save(); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;
  ~SavedState() { mCanvas.Restore(); }

 private:
  Canvas& mCanvas;
};

}  // namespace raster
