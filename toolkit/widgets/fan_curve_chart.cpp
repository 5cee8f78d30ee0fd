#include "toolkit/widgets/fan_curve_chart.h"

#include "toolkit/containers/container.h"
#include "toolkit/core/scale.h"
#include "toolkit/widgets/fan_points.h"

namespace {

constexpr raster::Argb kPresetColour = 0xFF1CECFE;
constexpr raster::Argb kSavedColour = 0xFFCCCCCC;
constexpr raster::Argb kEditedColour = 0xFFFF0000;
constexpr float kCurveWidth = 2;

int Scaled(int Length, float Factor) {
  return raster::RoundToInt(static_cast<float>(Length) * Factor);
}

}  // namespace

CFanCurveChart::CFanCurveChart(CElement* Parent)
    : CWidget(Parent), mPlotElement(new CElement(mInner)), mPointManager(new CFanPointManager(*this)) {
  mPlotElement->SetLayoutObject(mPointManager);
}

void CFanCurveChart::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    if (Property.Id == PropertyId::PlotLeft) {
      mPlotLeft = Property.Int();
    } else if (Property.Id == PropertyId::PlotTop) {
      mPlotTop = Property.Int();
    } else if (Property.Id == PropertyId::FanProfile && Property.Record<FAN_PROFILE_RECORD>()) {
      mCurveRecord = *Property.Record<FAN_PROFILE_RECORD>();
      Kind = mCurveRecord.Kind;
      ControlType = mCurveRecord.ControlType;
      FanOff = mCurveRecord.FanOff != 0;
    }
  }
}

void CFanCurveChart::SetMode(FanPreset Mode) {
  mMode = Mode;
  mPointManager->SetDragEnabled(Mode == FanPreset::Manual);
  GetElement()->MarkForRender();
}

FAN_CURVE CFanCurveChart::GetPoints() const {
  FAN_CURVE Points = {};
  for (size_t Index = 0; const CElement* Handle : mPointManager->GetHandles()) {
    Points.Temperature[Index] = Scaled(Handle->GetX(), 1 / gLayoutScaleX);
    Points.Duty[Index++] = Scaled(Handle->GetY(), 1 / gLayoutScaleY);
  }
  return Points;
}

void CFanCurveChart::SetPoints(const FAN_CURVE& Points) {
  for (size_t Index = 0; CElement * Handle : mPointManager->GetHandles()) {
    Handle->SetPosition(Scaled(Points.Temperature[Index], gLayoutScaleX), Scaled(Points.Duty[Index], gLayoutScaleY));
    ++Index;
  }
}

void CFanCurveChart::SaveUndo() {
  mCurveRecord.Manual = GetPoints();
  mCurveRecord.FanOff = FanOff;
  mCurveRecord.ControlType = ControlType;
  if (mMode == FanPreset::Manual)
    CurveChanged = false;
  GetElement()->MarkForRender();
}

void CFanCurveChart::Undo() {
  if (mMode != FanPreset::Manual)
    return;
  SetPoints(mCurveRecord.Manual);
  SaveUndo();
}

void CFanCurveChart::OnPointerUp(const POINTER_EVENT&) {
  HidePointToolTip();
  ReportMove();
}

// A focused handle turns the arrows into events, which reach the chart before they could move the focus.
void CFanCurveChart::OnEvent(EventId Id) {
  const KeyAction Action = ActionOf(Id);
  if (!mPointManager->MoveFocusedPoint(Action))
    GetElement()->PostEventToAncestor(Id);
  else if (Action != KeyAction::Tab)
    ReportMove();
}

void CFanCurveChart::ReportMove() {
  GetElement()->MarkForRender();
  CurveChanged = true;
  if (GetItemId())
    Report(WidgetEventCode::Commit);
}

void CFanCurveChart::OnWidthChanged() {
  CWidget::OnWidthChanged();
  mPlotElement->SetWidth(mInner->GetWidth());
}

void CFanCurveChart::OnHeightChanged() {
  CWidget::OnHeightChanged();
  mPlotElement->SetHeight(mInner->GetHeight());
}

void CFanCurveChart::Draw(raster::Canvas& Canvas) {
  CWidget::Draw(Canvas);
  if (mPointManager->GetHandles().empty())
    return;
  if (mMode == FanPreset::Manual) {
    DrawCurve(Canvas, mCurveRecord.Manual, kSavedColour);
    DrawCurve(Canvas, GetPoints(), kEditedColour);
  } else {
    DrawCurve(Canvas, mCurveRecord.CurveOf(mMode), kPresetColour);
  }
}

// From the origin up to the first point's duty, through the points, and on to the right edge.
void CFanCurveChart::DrawCurve(raster::Canvas& Canvas, const FAN_CURVE& Curve, raster::Argb Colour) const {
  const auto Left = static_cast<float>(mPlotLeft);
  const auto Top = static_cast<float>(mPlotTop);
  const float Bottom = static_cast<float>(mInner->GetHeight()) - Top;
  const auto PointAt = [&](size_t Index) {
    return raster::Point{Left + static_cast<float>(Curve.Temperature[Index]) * gLayoutScaleX,
                         Top + static_cast<float>(Curve.Duty[Index]) * gLayoutScaleY};
  };

  // A manual curve's first point is only the lower limit of the others.
  const bool Manual = mMode == FanPreset::Manual;
  const size_t First = Manual ? 1 : 0;
  std::vector<raster::Point> Line = {{Left, Bottom}};
  Line.push_back(Manual && FanOff ? raster::Point{PointAt(First).X, Bottom} : raster::Point{Left, PointAt(First).Y});
  for (size_t Index = First; Index < kFanCurvePoints; ++Index)
    Line.push_back(PointAt(Index));
  Line.push_back({static_cast<float>(GetElement()->GetWidth()) - Left, Line.back().Y});
  Canvas.DrawPolyline(Line, {.Colour = Colour, .AntiAlias = true, .StrokeWidth = kCurveWidth});
}
