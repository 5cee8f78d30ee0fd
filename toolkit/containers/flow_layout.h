// Places an element's children in rows, each in the first free place, flowing around the children that are fixed.
#pragma once

#include "toolkit/containers/ordered_layout.h"

// In screen pixels.
struct FLOW_METRICS {
  int InsetX = 0;  // of each row's first child
  int InsetY = 0;  // of the first row
  int SpacingX = 0;
  int SpacingY = 0;
};

// Changes take effect at the element's next RunLayoutObject.
class CFlowLayout final : public COrderedLayout {
 public:
  // As of the last arrangement: of the children up to the first hidden one, with the inset above and below.
  int GetContentHeight() const { return mContentHeight; }

  FLOW_METRICS Metrics;
  bool FromBottomRight = false;  // the last child goes into that corner, and the others to its left

 private:
  void PlaceItems(CElement& Element) override;
  raster::IntRect FindPlace(const CElement& Element, const CElement& Item,
                            std::span<const raster::IntRect> Taken) const;
  int MeasureContentHeight() const;

  int mContentHeight = 0;
};
