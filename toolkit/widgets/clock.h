// The real-time clock's date, weekday and time, with a small button beside them. Activating either reports Commit.
#pragma once

#include "toolkit/core/timer.h"
#include "toolkit/widgets/item_widget.h"

class CButton;

class CClock final : public CActivatableWidget {
 public:
  explicit CClock(CElement* Parent);

  void Activate() override { Notify(WidgetEventCode::Commit); }
  void ApplyProperties(PropertyList Properties) override;
  void SetState(WidgetState State) override;
  void RefreshColours() override;
  void Draw(raster::Canvas& Canvas) override;
  CElement* GetContentElement() override;

 private:
  void OnPointerEntered(const POINTER_EVENT& Event) override { CController::OnHover(Event); }
  void OnPointerLeft(const POINTER_EVENT& Event) override { CController::OnPointerLeave(Event); }

  void ApplyIcons(PropertyList Properties);
  void PlaceLabels();
  void OnClockTick();

  CTextLabel* const mTimeLabel;
  CTextLabel* const mDateLabel;
  CTextLabel* const mWeekdayLabel;
  CButton* const mClockButton;
  CTimer mTimer;
};
