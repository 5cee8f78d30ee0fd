// A scrolling list whose rows can be dragged into a new order, or moved with "+" and "-". Its value gives the rows
// their ids, and after a drop or a move it reports Commit with those ids in the new order.
#pragma once

#include "toolkit/containers/drag_layout.h"
#include "toolkit/containers/scrolling_container.h"

class CReorderListContainer final : public CScrollingContainer {
 public:
  explicit CReorderListContainer(CElement* Parent);

  // After the owner has changed the rows or the list's size: arranges the rows and scrolls back to the first.
  void CommitMove();

  void ApplyProperties(PropertyList Properties) override;
  // An ItemValue::Order, for the rows as they stand now. Rows beyond its end keep their ids.
  void SetText(ItemValue Value) override;
  void OnPointerUp(const POINTER_EVENT& Event) override;
  bool OnKey(KeyAction Action) override;
  void OnEvent(EventId Id) override;

 private:
  void FitViewport() override;
  bool TakesKey(KeyAction Action) const;
  bool MoveFocusedRow(bool Forward);

  CReorderLayout* mLayout;
};
