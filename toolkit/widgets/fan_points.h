// The handles of a fan curve chart, and the rules that keep a dragged curve sound: its inner points stay five degrees
// apart and between the end points, and the duty never falls as the temperature rises.
#pragma once

#include "toolkit/core/element.h"

// The layout object of the chart's plot. It places nothing: it makes the plot's first five children draggable.
class CFanPointManager final : public CLayoutObject {
 public:
  explicit CFanPointManager(CController& Chart) : mChart(Chart) {}

  // Coldest first.
  std::span<CElement* const> GetHandles() const { return mHandles; }
  // Shows the inner handles and lets them be dragged, or hides them all.
  void SetDragEnabled(bool On);
  // The arrows move a focused inner handle by a degree or a percent, under the rules of a drag, and Tab moves the focus
  // to the next one. Whether the key did either.
  bool MoveFocusedPoint(KeyAction Action);

  void Arrange(CElement&) override {}
  void OnChildAdded(CElement& Plot, CElement& Child) override;
  void OnChildRemoved(CElement& Plot, CElement& Child) override;

 private:
  std::optional<size_t> DraggedIndex() const;
  void OnPointMoved();
  void OnPointDragX(size_t Index);
  void OnPointDragY(size_t Index);

  CController& mChart;
  CElement* mPlot = nullptr;
  std::vector<CElement*> mHandles;
  bool mDragEnabled = true;
};

void HidePointToolTip();
