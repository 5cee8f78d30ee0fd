#include "toolkit/containers/flow_layout.h"

#include <algorithm>

using raster::IntRect;

namespace {

// For children placed from the right.
constexpr int kRightMargin = 10;
constexpr int kRightGap = 15;

IntRect LocalBounds(const CElement& Item) {
  return IntRect::FromSize(Item.GetX(), Item.GetY(), Item.GetWidth(), Item.GetHeight());
}

}  // namespace

void CFlowLayout::PlaceItems(CElement& Element) {
  std::vector<CElement*> Order = mOrderList;
  if (FromBottomRight)
    std::reverse(Order.begin(), Order.end());

  std::vector<IntRect> Taken;
  Taken.reserve(Order.size());
  for (const CElement* Item : Order) {
    if (Item->GetFixedPosition())
      Taken.push_back(LocalBounds(*Item));
  }
  for (CElement* Item : Order) {
    if (Item->GetFixedPosition())
      continue;
    Taken.push_back(FindPlace(Element, *Item, Taken));
    Place(*Item, Taken.back().Left, Taken.back().Top);
  }
  mContentHeight = MeasureContentHeight();
}

// Every step clears the obstacle that caused it, so the search ends.
IntRect CFlowLayout::FindPlace(const CElement& Element, const CElement& Item, std::span<const IntRect> Taken) const {
  const int Width = Item.GetWidth();
  int X = FromBottomRight ? Element.GetWidth() - Width - kRightMargin : Metrics.InsetX;
  int Y = FromBottomRight ? Element.GetHeight() - Item.GetHeight() : Metrics.InsetY;
  for (;;) {
    const IntRect Wanted = IntRect::FromSize(X, Y, Width, Item.GetHeight());
    const auto Obstacle =
        std::find_if(Taken.begin(), Taken.end(), [&](const IntRect& Other) { return Other.Intersects(Wanted); });
    if (Obstacle == Taken.end())
      return Wanted;
    X = FromBottomRight ? Obstacle->Left - Width - kRightGap : Obstacle->Right + std::max(Metrics.SpacingX, 0);
    if (FromBottomRight ? X < 0 : X + Width > Element.GetWidth()) {
      X = Metrics.InsetX;
      Y = Obstacle->Bottom + std::max(Metrics.SpacingY, 0);
    }
  }
}

int CFlowLayout::MeasureContentHeight() const {
  if (mOrderList.empty() || !mOrderList.front()->GetVisible())
    return 0;
  int Top = mOrderList.front()->GetY();
  int Bottom = Top;
  for (const CElement* Item : mOrderList) {
    if (!Item->GetVisible())
      break;
    Top = std::min(Top, Item->GetY());
    Bottom = std::max(Bottom, Item->GetY() + Item->GetHeight());
  }
  return Top == Bottom ? 0 : Bottom - Top + 2 * Metrics.InsetY;
}
