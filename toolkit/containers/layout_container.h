// A panel of tiles in rows. A tile can be dragged to another's place, and the focus follows the new order.
#pragma once

#include "toolkit/containers/container.h"
#include "toolkit/containers/drag_layout.h"

class CLayoutContainer final : public CPanelContainer {
 public:
  explicit CLayoutContainer(CElement* Parent);

  // The tiles' elements as they stand now.
  std::span<CElement* const> GetTiles() const { return mLayout->GetItems(); }

  void ApplyProperties(PropertyList Properties) override;
  void OnPointerUp(const POINTER_EVENT& Event) override;
  bool OnKey(KeyAction Action) override;
  void OnEvent(EventId Id) override;

 private:
  CDragFlowLayout* mLayout;
};
