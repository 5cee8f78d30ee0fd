// The base of the lists whose content moves behind a scroll bar's viewport.
#pragma once

#include "toolkit/containers/container.h"
#include "toolkit/containers/list_layout.h"
#include "toolkit/containers/scroll_bar.h"

class CScrollingContainer : public CContainer {
 public:
  // Moves the content at once, as far as its limits allow, and returns how far that was.
  int ScrollBy(int Distance);

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CScrollingContainer(CElement* Parent, ListDirection Direction);

  // Gives the viewport the inner element's size, and the content that size across the list.
  virtual void FitViewport();

  int GetGap() const { return mAxis.Scale(mLayoutParameters.ListSpacing); }
  // The child of the content that holds the element. Null when none does.
  CElement* RowOf(CElement* Element) const;
  // Ends any motion, so that positions can be measured.
  void Settle();
  void SlideToEdge(const CElement& Row, ScrollEdge Edge);
  // Scrolls no further than is needed to show the element, and with it its whole row if that fits.
  void Reveal(CElement* Element, bool Animated = true);
  void RevealAndFocus(CElement* Element);
  // Home and End over the whole focus list, for the lists that are one part of a page.
  bool FocusEndOfPage(KeyAction Action);

  AXIS mAxis;
  CScrollBar* mScrollBar;
};

// A scrolling list whose content is as long as its children.
class CListContainer : public CScrollingContainer {
 public:
  void ApplyProperties(PropertyList Properties) override;

 protected:
  CListContainer(CElement* Parent, ListDirection Direction);

 private:
  CListLayout* mLayout;
};
