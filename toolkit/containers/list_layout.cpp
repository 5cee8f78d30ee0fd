#include "toolkit/containers/list_layout.h"

void CListLayout::PlaceItems(CElement&) {
  int Position = Start;
  int End = Start;
  for (CElement* Item : mOrderList) {
    if (!Item->GetVisible() || Item->GetFixedPosition())
      continue;
    if (Indent)
      Axis.Across().SetPosition(*Item, *Indent);
    Axis.SetPosition(*Item, Position);
    End = Position + Axis.Size(*Item);
    Position = End + Spacing;
  }
  mExtent = End == Start ? 0 : End + Start;
}
