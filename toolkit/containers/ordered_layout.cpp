#include "toolkit/containers/ordered_layout.h"

#include <algorithm>

void COrderedLayout::Arrange(CElement& Element) {
  // New children are taken in here, since a plain element joins its parent without telling the layout.
  size_t Count = 0;
  for (const CElement* Child = Element.GetFirstChild(); Child; Child = Child->GetNextSibling())
    ++Count;
  if (const size_t Known = mItems.size(); Known < Count) {
    for (CElement* Child = Element.GetLastChild(); Child && mItems.size() < Count; Child = Child->GetPrevSibling()) {
      if (std::find(mItems.begin(), mItems.end(), Child) == mItems.end())
        mItems.insert(mItems.begin() + Known, Child);
    }
  }
  PlaceItems(Element);
}

void COrderedLayout::OnChildRemoved(CElement&, CElement& Child) {
  std::erase(mItems, &Child);
}

void COrderedLayout::ApplyItemOrder(CElement& Element) {
  Element.ReorderChildren(mItems);
  Element.RunLayoutObject();
}

void COrderedLayout::Place(CElement& Item, int X, int Y) {
  if (Item.GetX() != X || Item.GetY() != Y)
    Item.SetPosition(X, Y);
}
