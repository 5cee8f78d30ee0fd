// A side panel of rows. It slides in when the pointer touches its top right corner, and out again when the pointer
// leaves it to the left.
#pragma once

#include "toolkit/containers/container.h"
#include "toolkit/containers/list_layout.h"

class CAnimatedListContainer final : public CPanelContainer {
 public:
  explicit CAnimatedListContainer(CElement* Parent);

  bool IsOpen() const { return mOpen; }

  void ApplyProperties(PropertyList Properties) override;
  void OnHover(const POINTER_EVENT& Event) override;
  void OnPointerLeave(const POINTER_EVENT& Event) override;
  bool OnKey(KeyAction Action) override;
  void OnEvent(EventId Id) override;

 private:
  void Slide(bool Open);
  void RegisterRows(bool Enabled);
  void OnSlideStep(double Progress);
  void OnSlideFinished();

  CListLayout* mLayout;
  CAnimation mSlideClock;
  std::optional<int> mHomeX;  // where the panel stood when it first opened
  bool mOpen = false;
};
