// Places an element's visible children one after another, in a column or in a row. Fixed children stay where they are.
#pragma once

#include <optional>

#include "toolkit/containers/axis.h"
#include "toolkit/containers/ordered_layout.h"

// Lengths are screen pixels, and take effect at the element's next RunLayoutObject.
class CListLayout final : public COrderedLayout {
 public:
  explicit CListLayout(ListDirection Direction = ListDirection::Horizontal) : Axis{Direction} {}

  // From before the start to as far beyond the last child, as of the last arrangement. 0 without children.
  int GetExtent() const { return mExtent; }

  AXIS Axis;
  int Start = 0;
  int Spacing = 0;
  std::optional<int> Indent;  // the children's position across the list; without it they keep their own

 private:
  void PlaceItems(CElement& Element) override;

  int mExtent = 0;
};
