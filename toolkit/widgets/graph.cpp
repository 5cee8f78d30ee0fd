#include "toolkit/widgets/graph.h"

#include <algorithm>

#include "platform/raster/path.h"
#include "toolkit/images/image_cache.h"

namespace {

constexpr UINT16 kGraphFillImage = 1838;
constexpr raster::Argb kSeriesColour = 0x77FFFFFF;
constexpr float kCurveWidth = 2;

raster::Point PointAt(int X, int Y) {
  return {static_cast<float>(X), static_cast<float>(Y)};
}

}  // namespace

void CGraph::SetFanProfile(const FAN_PROFILE_RECORD& Profile) {
  mProfile = Profile;
  GetElement()->MarkForRender();
}

void CGraph::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    switch (Property.Id) {
      case PropertyId::Width: mValues.assign(std::clamp(Property.Int(), 0, raster::Bitmap::kMaxSide), 0); break;
      case PropertyId::PlotLeft: mOffsetX = Property.Int(); break;
      case PropertyId::PlotTop: mOffsetY = Property.Int(); break;
      case PropertyId::LineColour: mLineColour = Property.Colour(); break;
      case PropertyId::FanProfile:
        if (const auto* Profile = Property.Record<FAN_PROFILE_RECORD>())
          mProfile = *Profile;
        break;
      case PropertyId::ChartHeader:
        if (const auto* Header = Property.Record<CHART_HEADER>())
          mHeader = *Header;
        break;
      default: break;
    }
  }
  GetElement()->SetShowBackgroundImage(true);
  GetElement()->MarkForRender();
}

void CGraph::Draw(raster::Canvas& Canvas) {
  CWidget::Draw(Canvas);
  if (mHeader.Kind == ChartKind::Series)
    DrawSeries(Canvas);
  else
    DrawFanCurve(Canvas);
}

void CGraph::DrawSeries(raster::Canvas& Canvas) const {
  if (mValues.empty() || mHeader.Range == 0)
    return;
  const int Height = GetElement()->GetHeight();
  std::vector<raster::Point> Points;
  raster::Path Below;
  Below.MoveTo(PointAt(0, Height));
  for (const UINT16 Value : mValues) {
    Points.push_back(PointAt(static_cast<int>(Points.size()), Height - Height * Value / mHeader.Range));
    Below.LineTo(Points.back());
  }
  Below.LineTo({Points.back().X, static_cast<float>(Height)});

  if (const raster::Bitmap* Fill = GetImageByReference(mLooks[Look::Normal].Image.Package, kGraphFillImage)) {
    const raster::SavedState Saved(Canvas);
    Canvas.ClipPath(Below);
    Canvas.DrawBitmapRect(*Fill, Fill->Bounds(), raster::ToRect({0, 0, GetElement()->GetWidth(), Height}));
  }
  Canvas.DrawPolyline(Points, {.Colour = kSeriesColour});
}

void CGraph::DrawFanCurve(raster::Canvas& Canvas) const {
  FAN_CURVE Curve = mProfile.CurveOf(mProfile.Preset);
  if (mProfile.Preset == FanPreset::Manual)
    Curve.Duty[0] = Curve.Duty[1];

  std::vector Points{PointAt(mOffsetX, mInner->GetHeight() - mOffsetY), PointAt(mOffsetX, Curve.Duty[0] + mOffsetY)};
  for (size_t Index = 0; Index < kFanCurvePoints; ++Index)
    Points.push_back(PointAt(Curve.Temperature[Index] + mOffsetX, Curve.Duty[Index] + mOffsetY));
  Points.push_back({static_cast<float>(GetElement()->GetWidth() - mOffsetX), Points.back().Y});
  Canvas.DrawPolyline(Points, {.Colour = mLineColour, .AntiAlias = true, .StrokeWidth = kCurveWidth});
}
