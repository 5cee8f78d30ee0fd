#include "toolkit/widgets/fan_curve_chart.h"

#include "engine/support/print.h"
#include "tests/host/widgets/fixture.h"
#include "toolkit/application.h"
#include "toolkit/core/scale.h"
#include "toolkit/input/focus.h"
#include "toolkit/overlay/tool_tip.h"
#include "toolkit/widgets/button.h"

std::u16string DescribeFanPoint(int Degrees, int Percent) {
  return FormatText(u"%d degrees, %d percent", Degrees, Percent);
}

namespace {

constexpr int kHandleSize = 12;
// 20, 30, 50, 70 and 80 degrees; 20, 30, 50, 70 and 100 percent.
constexpr FAN_CURVE kManual = {{99, 149, 248, 347, 396}, {197, 172, 123, 74, 0}};
constexpr FAN_PROFILE_RECORD kRecord = {.Turbo = {{0, 100, 200, 300, 400}, {50, 50, 50, 50, 50}}, .Manual = kManual};

// The parameter is the screen's size over the design size.
class FanCurveChart : public WidgetTest, public testing::WithParamInterface<float> {
 protected:
  FanCurveChart() {
    gLayoutScaleX = gLayoutScaleY = GetParam();
    Chart = Add<CFanCurveChart>({{X, 100},
                                 {Y, 100},
                                 {Width, ScaleX(kFanPlotWidth) + kHandleSize},
                                 {Height, ScaleY(kFanPlotHeight) + kHandleSize},
                                 {PlotLeft, kHandleSize / 2},
                                 {PlotTop, kHandleSize / 2},
                                 {BackgroundColour, 0xFF22272D},
                                 {FanProfile, &kRecord}});
    for (CButton*& Handle : Handles) {
      Handle = Screen.Add<CButton>(Chart->GetContentElement(),
                                   {{Width, kHandleSize}, {Height, kHandleSize}, {BackgroundColour, kYellow}});
    }
    Chart->SetMode(FanPreset::Manual);
    Chart->Undo();
    Screen.Update();
  }

  // Of a place in the plot.
  static int OnScreen(int Length) { return 100 + kHandleSize / 2 + raster::RoundToInt(Length * GetParam()); }

  void Drag(size_t Point, int Across, int Down) {
    const CElement& Handle = *Handles[Point]->GetElement();
    Screen.ButtonDown(Handle.GetAbsX() + kHandleSize / 2, Handle.GetAbsY() + kHandleSize / 2);
    Screen.DragTo(OnScreen(Across), OnScreen(Down));
  }

  CFanCurveChart* Chart;
  CButton* Handles[kFanCurvePoints];
};

TEST_P(FanCurveChart, DraggingKeepsTheCurveSound) {
  const struct {
    size_t Point;
    int Across, Down;
    FAN_CURVE Expected;
  } Cases[] = {
      {2, 297, 100, {{99, 149, 297, 347, 396}, {197, 172, 100, 74, 0}}},
      {1, 20, 240, {{99, 99, 248, 347, 396}, {197, 197, 123, 74, 0}}},    // held by the first point
      {1, 230, 172, {{99, 223, 248, 347, 396}, {197, 172, 123, 74, 0}}},  // five degrees short of the next
      {2, 0, 30, {{99, 149, 173, 347, 396}, {197, 172, 30, 30, 0}}},      // lifts the next
      {3, 480, 180, {{99, 149, 248, 396, 396}, {197, 180, 180, 180, 0}}},
      {3, 347, -40, {{99, 149, 248, 347, 396}, {197, 172, 123, 0, 0}}},
  };
  for (const auto& Case : Cases) {
    Drag(Case.Point, Case.Across, Case.Down);
    Screen.ButtonUp();
    const FAN_CURVE Points = Chart->GetPoints();
    for (size_t Index = 0; Index < kFanCurvePoints; ++Index) {
      EXPECT_NEAR(Points.Temperature[Index], Case.Expected.Temperature[Index], 1) << &Case - Cases << ": " << Index;
      EXPECT_NEAR(Points.Duty[Index], Case.Expected.Duty[Index], 1) << &Case - Cases << ": " << Index;
    }
    EXPECT_TRUE(Chart->CurveChanged);
    EXPECT_THAT(TakeCodes(), ElementsAre(WidgetEventCode::Commit));
    Chart->Undo();
    Screen.Update();
  }
  EXPECT_FALSE(Chart->CurveChanged);
}

TEST_P(FanCurveChart, ArrowsMoveAFocusedHandleUnderTheRulesOfADrag) {
  for (CButton* Handle : Handles) {
    Handle->SetFocusable(true);
    Handle->RegisterFocusable();
  }
  Focus(Handles[2]);
  Press(SCAN_RIGHT);
  Press(SCAN_UP);
  FAN_CURVE Points = Chart->GetPoints();
  EXPECT_NEAR(Points.Temperature[2], 252, 1) << "51 degrees";
  EXPECT_NEAR(Points.Duty[2], 121, 1) << "51 percent";
  EXPECT_TRUE(Chart->CurveChanged);
  EXPECT_THAT(TakeCodes(), ElementsAre(WidgetEventCode::Commit, WidgetEventCode::Commit));

  Focus(Handles[1]);
  Screen.Type(u"\t");
  EXPECT_EQ(FindFocusElement(FocusQuery::Current), Handles[2]->GetElement()) << "Tab walks the inner handles";
  Focus(Handles[1]);
  Press(SCAN_LEFT, 15);
  Points = Chart->GetPoints();
  EXPECT_NEAR(Points.Temperature[1], 99, 1) << "held by the first point";

  Chart->SetMode(FanPreset::Turbo);
  TakeCodes();
  Press(SCAN_UP);
  EXPECT_THAT(TakeCodes(), IsEmpty()) << "only a manual curve moves";
}

TEST_P(FanCurveChart, TheCurveAndTheToolTipFollowTheHandle) {
  const CToolTip& Tip = *GetScreenController().GetToolTip();
  Drag(2, 297, 74);
  rig::SaveScreenshot("fan_curve_chart");
  EXPECT_TRUE(Tip.GetElement()->GetVisible());
  EXPECT_EQ(Tip.GetLabel().GetText(), u"60 degrees, 70 percent");
  Screen.ButtonUp();
  EXPECT_FALSE(Tip.GetElement()->GetVisible());
  const raster::Argb OnCurve = ColourAt(Page->GetElement(), OnScreen(322), OnScreen(74));
  EXPECT_GT(raster::RedOf(OnCurve), raster::GreenOf(OnCurve) + 128);
  EXPECT_TRUE(Screen.MatchesFullRepaint());

  Chart->SetMode(FanPreset::Turbo);
  EXPECT_EQ(CountPixels(Chart->GetElement(), kYellow) + CountPixels(Chart->GetElement(), kRed), 0u);
  EXPECT_EQ(ColourAt(Page->GetElement(), OnScreen(450), OnScreen(50)), 0xFF1CECFE);
}

INSTANTIATE_TEST_SUITE_P(Scales, FanCurveChart, testing::Values(1.0f, 0.78125f, 1.5f));

}  // namespace
