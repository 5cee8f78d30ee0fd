// A bar of tabs or buttons that scrolls sideways to keep the focused one in view.
#pragma once

#include "toolkit/containers/scrolling_container.h"

class CHorizontalListContainer final : public CListContainer {
 public:
  static constexpr CHAR16 kClassTag[] = u"CHorizontalListContainer";

  explicit CHorizontalListContainer(CElement* Parent);

  void ApplyProperties(PropertyList Properties) override;
  bool OnKey(KeyAction Action) override;
  void OnEvent(EventId Id) override;

 private:
  bool Step(Heading Direction);

  bool mActivateOnMove = false;
  bool mNoWrap = false;
};
