// The scrolling list that holds the rows of a page. Keys move the focus by row and by page, and the view follows.
#pragma once

#include "toolkit/containers/scrolling_container.h"

class CVerticalListContainer final : public CListContainer {
 public:
  static constexpr CHAR16 kClassTag[] = u"CVerticalListContainer";

  explicit CVerticalListContainer(CElement* Parent);

  bool OnKey(KeyAction Action) override;
  void OnEvent(EventId Id) override;

 private:
  void Step(Heading Direction);
  void TurnPage(Heading Direction);
  int GetPageLength(Heading Direction) const;
  CElement* ScrollToEnd(Heading Direction);
};
