// The pointer, focus and state handling that the widgets of single items share.
#pragma once

#include "toolkit/widgets/widget.h"

// Refreshes its look whenever the pointer, the focus or its state changes, and ignores the pointer while grayed.
class CItemWidget : public CWidget {
 public:
  using CWidget::CWidget;

  void SetState(WidgetState State) override;
  void OnHover(const POINTER_EVENT& Event) override;
  void OnPointerLeave(const POINTER_EVENT& Event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  // An element inside the inner one, which keeps its size.
  CElement* AddLayer() { return mLayers.emplace_back(new CElement(mInner)); }

  // Once for each entry and exit, after the look has been refreshed.
  virtual void OnPointerEntered(const POINTER_EVENT&) {}
  virtual void OnPointerLeft(const POINTER_EVENT&) {}

 private:
  std::vector<CElement*> mLayers;
};

// An item widget that Enter and a click activate, while it is enabled.
class CActivatableWidget : public CItemWidget {
 public:
  using CItemWidget::CItemWidget;

  void OnClick(const POINTER_EVENT& Event) override;
  bool OnKey(KeyAction Action) override;
};
