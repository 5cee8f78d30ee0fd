// A small chart: a series of values, one to a pixel, with a picture showing under its line; or a fan's selected curve.
#pragma once

#include "platform/protocols/fan_profile.h"
#include "toolkit/widgets/widget.h"

enum class ChartKind : UINT8 { Series = 0, FanCurve = 1 };

// The value of PropertyId::ChartHeader.
struct CHART_HEADER {
  ChartKind Kind = ChartKind::Series;
  UINT16 Range = 0;  // the value at the top edge of a series
};

class CGraph final : public CWidget {
 public:
  using CWidget::CWidget;

  // One value for each pixel of the width property. Mark the element for render after changing them.
  std::span<UINT16> Values() { return mValues; }
  // The curves are in pixels.
  void SetFanProfile(const FAN_PROFILE_RECORD& Profile);
  // Reports a tick to the owner.
  void OnTick() { Report(WidgetEventCode::Tick); }

  void ApplyProperties(PropertyList Properties) override;
  void Draw(raster::Canvas& Canvas) override;

 private:
  void DrawSeries(raster::Canvas& Canvas) const;
  void DrawFanCurve(raster::Canvas& Canvas) const;

  CHART_HEADER mHeader;
  std::vector<UINT16> mValues;
  FAN_PROFILE_RECORD mProfile{};
  int mOffsetX = 0;
  int mOffsetY = 0;
  raster::Argb mLineColour = 0xFF1CECFE;
};
