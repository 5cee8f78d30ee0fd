#include "toolkit/containers/drag_layout.h"

#include <algorithm>

#include "toolkit/input/focus.h"
#include "toolkit/widgets/control.h"

namespace {

CControl* ControlOf(const CElement& Item) {
  return Item.GetController() ? Item.GetController()->AsControl() : nullptr;
}

bool IsDragged(const CElement& Item) {
  CControl* Control = ControlOf(Item);
  return Control && Control->GetDragTracker().IsActive();
}

// The positions at which something of this size keeps the inset at both ends of the room.
LIMITS RangeInside(int Room, int Inset, int Size) {
  return {Inset, std::max(Inset, Room - Inset - Size)};
}

}  // namespace

void CDragLayout::OnChildAdded(CElement&, CElement& Child) {
  Child.SetHitTestable(true);
  Child.SetFixedPosition(true);
  if (CControl* Control = ControlOf(Child))
    Control->Draggable = true;
  Child.AddAttachment(ChangeMask::Position, *this, [this, &Child] { OnChildMoved(Child); });
}

void CDragLayout::OnChildRemoved(CElement& Element, CElement& Child) {
  COrderedLayout::OnChildRemoved(Element, Child);
  Child.RemoveAttachments(*this);
  Child.SetFixedPosition(false);
  CControl* Control = ControlOf(Child);
  Child.SetHitTestable(Control && (Control->Resizable || Control->Kinetic));
  if (Control) {
    Control->Draggable = false;
    Control->GetDragTracker().Stop();
  }
}

void CDragLayout::Drop(CElement& Element) {
  ApplyItemOrder(Element);
  RelinkFocusGroup(mOrderList);
}

bool CDragLayout::MoveItem(CElement& Element, CElement& Item, bool Forward) {
  const auto From = std::find(mOrderList.begin(), mOrderList.end(), &Item);
  if (From == mOrderList.end())
    return false;
  auto To = From;
  do {
    if (Forward ? To + 1 == mOrderList.end() : To == mOrderList.begin())
      return false;
    To += Forward ? 1 : -1;
  } while (!(*To)->GetVisible());
  std::iter_swap(From, To);
  Element.RunLayoutObject();
  Drop(Element);
  return true;
}

void CDragLayout::PlaceOrReserve(CElement& Item, int X, int Y) {
  if (IsDragged(Item))
    mHome = Axis.IsVertical() ? Y : X;
  else
    Place(Item, X, Y);
}

void CDragLayout::LimitDrag(CElement& Item, DragAxes Axes, const LIMITS& X, const LIMITS& Y) {
  CControl* Control = ControlOf(Item);
  if (!Control)
    return;
  CDragTracker& Tracker = Control->GetDragTracker();
  Tracker.Axes = Axes;
  Tracker.XLimits = X;
  Tracker.YLimits = Y;
}

// One move of the pointer may pass several children.
void CDragLayout::OnChildMoved(CElement& Child) {
  if (!IsDragged(Child))
    return;
  CElement& Element = *Child.GetParent();
  Element.RunLayoutObject();
  const bool Forward = Axis.Position(Child) > mHome;
  for (size_t Swaps = 0; Swaps < mOrderList.size(); ++Swaps) {
    const CElement* Passed = FindPassedItem(Child, Forward);
    if (!Passed)
      return;
    std::iter_swap(std::find(mOrderList.begin(), mOrderList.end(), &Child),
                   std::find(mOrderList.begin(), mOrderList.end(), Passed));
    Element.RunLayoutObject();
  }
}

// The first child on that side of the home whose middle the dragged child's leading edge has reached.
CElement* CDragLayout::FindPassedItem(const CElement& Dragged, bool Forward) const {
  const int Position = Axis.Position(Dragged);
  const int Size = Axis.Size(Dragged);
  if ((Forward ? Position - mHome : mHome - Position) < Size / 2)
    return nullptr;
  for (CElement* Item : mOrderList) {
    if (Item == &Dragged || !Item->GetVisible())
      continue;
    const int Place = Axis.Position(*Item);
    const int Middle = Place + Axis.Size(*Item) / 2;
    if (Forward ? Place > mHome && Position + Size >= Middle : Place < mHome && Position < Middle)
      return Item;
  }
  return nullptr;
}

void CReorderLayout::PlaceItems(CElement&) {
  int Position = Start;
  for (CElement* Item : mOrderList) {
    if (!Item->GetVisible())
      continue;
    PlaceOrReserve(*Item, Axis.IsVertical() ? Item->GetX() : Position, Axis.IsVertical() ? Position : Item->GetY());
    Position += Axis.Size(*Item) + Spacing;
  }
  mExtent = Position == Start ? 0 : Position - Spacing + Start;

  for (CElement* Item : mOrderList) {
    const LIMITS Range = RangeInside(mExtent, Start, Axis.Size(*Item));
    LimitDrag(*Item, Axis.IsVertical() ? DragAxes::Vertical : DragAxes::Horizontal, Range, Range);
  }
}

void CDragFlowLayout::PlaceItems(CElement& Element) {
  int X = Metrics.InsetX;
  int Y = Metrics.InsetY;
  int RowHeight = 0;
  for (CElement* Item : mOrderList) {
    if (!Item->GetVisible())
      continue;
    if (X + Item->GetWidth() + Metrics.SpacingX > Element.GetWidth()) {
      X = Metrics.InsetX;
      Y += std::exchange(RowHeight, 0) + Metrics.SpacingY;
    }
    PlaceOrReserve(*Item, X, Y);
    LimitDrag(*Item, DragAxes::Both, RangeInside(Element.GetWidth(), Metrics.InsetX, Item->GetWidth()),
              RangeInside(Element.GetHeight(), Metrics.InsetY, Item->GetHeight()));
    RowHeight = std::max(RowHeight, Item->GetHeight());
    X += Item->GetWidth() + Metrics.SpacingX;
  }
}
