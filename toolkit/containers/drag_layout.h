// Layouts whose children can be dragged into a new order. A child that is dragged halfway over another swaps with it.
#pragma once

#include "toolkit/containers/axis.h"
#include "toolkit/containers/flow_layout.h"
#include "toolkit/motion/drag.h"

class CDragLayout : public COrderedLayout {
 public:
  void OnChildAdded(CElement& Element, CElement& Child) override;
  void OnChildRemoved(CElement& Element, CElement& Child) override;

  // For the release: the dragged child lands in its place, and the paint order and the focus order follow.
  void Drop(CElement& Element);
  // For the keyboard: the item swaps with its nearest shown neighbour, towards the end or the start, and is dropped
  // there. Whether it moved.
  bool MoveItem(CElement& Element, CElement& Item, bool Forward);

  AXIS Axis;  // along which children swap

 protected:
  // Puts the item there, unless it is being dragged; then that is where it will land.
  void PlaceOrReserve(CElement& Item, int X, int Y);
  static void LimitDrag(CElement& Item, DragAxes Axes, const LIMITS& X, const LIMITS& Y);

 private:
  void OnChildMoved(CElement& Child);
  CElement* FindPassedItem(const CElement& Dragged, bool Forward) const;

  int mHome = 0;  // the dragged child's place along the axis
};

// A column or a row. Lengths are screen pixels.
class CReorderLayout final : public CDragLayout {
 public:
  // From before the start to as far beyond the last child, as of the last arrangement. 0 without children.
  int GetExtent() const { return mExtent; }

  int Start = 0;
  int Spacing = 0;

 private:
  void PlaceItems(CElement& Element) override;

  int mExtent = 0;
};

// Rows of tiles, which swap sideways.
class CDragFlowLayout final : public CDragLayout {
 public:
  FLOW_METRICS Metrics;

 private:
  void PlaceItems(CElement& Element) override;
};
