// Blends the surfaces of an element tree, back to front, into one bitmap.
#pragma once

#include "toolkit/core/element.h"

class CCompositor {
 public:
  // Repaints one area of the frame from scratch. Where no element is, it is black.
  static void ComposeFrame(CElement& Root, raster::Bitmap& Frame, const raster::IntRect& Area);

  // Whether an element on show blurs what lies behind it.
  static bool BlursBackdrop(const CElement& Element);

 private:
  // Extent is the part of the screen that the target stands for.
  CCompositor(raster::Bitmap& Target, const raster::IntRect& Extent);

  bool IsComposed(const CElement& Element) const;
  const CElement* FindCover(const CElement& Element, const raster::IntRect& Area) const;
  void Compose(CElement& Element, raster::IntRect Area, UINT8 ParentAlpha);
  void Paint(CElement& Element, const raster::IntRect& Area, UINT8 Alpha);
  void Blend(const CSurface& Surface, const CElement& Element, const raster::IntRect& Area,
             const raster::BitmapPaint& Style);
  static void BuildGroupBitmap(CElement& Element);

  raster::Canvas mCanvas;
  raster::IntRect mExtent;
  bool mMayBlur = false;
  const CElement* mCover = nullptr;  // until it is reached: the opaque element that hides all before it
};
