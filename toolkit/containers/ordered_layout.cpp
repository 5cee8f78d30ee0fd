#include "toolkit/containers/ordered_layout.h"

#include <algorithm>

void COrderedLayout::Arrange(CElement& Element) {
  // New children are taken in here, since a plain element joins its parent without telling the layout.
  size_t Count = 0;
  for (const CElement* Child = Element.GetFirstChild(); Child; Child = Child->GetNextSibling())
    ++Count;
  if (const size_t Known = mOrderList.size(); Known < Count) {
    for (CElement* Child = Element.GetLastChild(); Child && mOrderList.size() < Count;
         Child = Child->GetPrevSibling()) {
      if (std::find(mOrderList.begin(), mOrderList.end(), Child) == mOrderList.end())
        mOrderList.insert(mOrderList.begin() + Known, Child);
    }
  }
  PlaceItems(Element);
}

void COrderedLayout::OnChildRemoved(CElement&, CElement& Child) {
  std::erase(mOrderList, &Child);
}

void COrderedLayout::ApplyItemOrder(CElement& Element) {
  Element.ReorderChildren(mOrderList);
  Element.RunLayoutObject();
}

void COrderedLayout::Place(CElement& Item, int X, int Y) {
  if (Item.GetX() != X || Item.GetY() != Y)
    Item.SetPosition(X, Y);
}
