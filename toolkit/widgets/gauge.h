// A round dial from 0 to 900, with ticks, numbers, the value as text and two needle pictures that turn with it.
#pragma once

#include "toolkit/widgets/widget.h"

class CGauge final : public CWidget {
 public:
  explicit CGauge(CElement* Parent);

  void ApplyProperties(PropertyList Properties) override;
  void SetText(ItemValue Value) override;
  CElement* GetContentElement() override { return GetElement(); }

  void Draw(raster::Canvas& Canvas) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void DrawNumber(raster::Canvas& Canvas, int Number, float Baseline) const;

  CElement* const mNeedles[2];
  CTextLabel* const mGaugeValueLabel;
  // Clockwise degrees from three o'clock.
  float mStartAngle = 0;
  float mEndAngle = 0;
};
