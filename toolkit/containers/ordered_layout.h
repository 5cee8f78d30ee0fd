// The base of the layouts. It remembers the order in which the children were added and places them in that order, so a
// row that is raised to paint over its neighbours keeps its place.
#pragma once

#include <vector>

#include "toolkit/core/element.h"

class COrderedLayout : public CLayoutObject {
 public:
  void Arrange(CElement& Element) final;
  void OnChildRemoved(CElement& Element, CElement& Child) override;
  void ApplyItemOrder(CElement& Element) override;

  std::span<CElement* const> GetItems() const { return mOrderList; }

 protected:
  virtual void PlaceItems(CElement& Element) = 0;

  // Moves an item only if it is elsewhere.
  static void Place(CElement& Item, int X, int Y);

  std::vector<CElement*> mOrderList;
};
