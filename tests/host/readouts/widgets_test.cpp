/*
 * Checks the widgets that show values, from separator to gauge, along with the weekday
 * calculation. The fixture puts a widget on the rig's screen, and the tests drive it with clicks,
 * keys, pointer moves and simulated time, then read back pixels, label texts or element bounds.
 * Commits reach the fixture through the widget's callback and pile up in one list. TakeCommits
 * empties that list, so a check sees what has happened since the last one.
 */
#include <gtest/gtest.h>

#include "engine/support/calendar.h"
#include "image_ids.h"
#include "tests/host/rig/form_driver.h"
#include "tests/host/rig/screen.h"
#include "toolkit/core/scale.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/input/focus.h"
#include "toolkit/widgets/clock.h"
#include "toolkit/widgets/gauge.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/picture.h"
#include "toolkit/widgets/separator.h"
#include "toolkit/widgets/text_field.h"

namespace {

using namespace std::chrono_literals;
using enum PropertyId;
using Values = std::vector<UINT64>;

constexpr EFI_GUID kRedPicture{1}, kBluePicture{2};

class Readouts : public testing::Test {
 protected:
  Readouts() {
    // One opaque pixel each is enough, as a picture is sampled at a single point inside its area.
    RegisterPixelImage(std::array{0xFFFF0000}, 1, 1, kRedPicture);
    RegisterPixelImage(std::array{0xFF0000FF}, 1, 1, kBluePicture);
  }

  template <typename Widget>
  Widget* Add(std::initializer_list<PROPERTY_ITEM> Properties) {
    Widget* Made = Screen.Add<Widget>(Screen.Layer(), Properties);
    // The item id carries the address of the commit list, which is how the callback reaches it
    // without capturing anything.
    Made->SetItemId(&mCommits);
    Made->SetCallback([](WidgetItemId Log, const WIDGET_EVENT& Event, ItemValue& Value, CWidget&) {
      EXPECT_EQ(Event.Code, WidgetEventCode::Commit);
      static_cast<Values*>(Log)->push_back(Value.AsNumber());
    });
    Made->SetState(WidgetState::Normal);
    Made->RegisterFocusable();
    EnsureFocus();
    return Made;
  }

  Values TakeCommits() { return std::exchange(mCommits, {}); }

  // The cast is unchecked, so the element must be one that a CTextLabel controls.
  static const CTextLabel& LabelOf(const CElement* Element) {
    return *static_cast<CTextLabel*>(Element->GetController());
  }

  rig::Screen Screen;

 private:
  Values mCommits;
};

TEST_F(Readouts, SeparatorIsTwoPixelsHighInTheMiddle) {
  Add<CSeparator>({{Width, 100}, {Height, 20}, {TextColour, 0}});
  Screen.Update();
  // Column 99 is the last one, which shows that the line reaches the right edge.
  for (UINT32 Row = 0; Row < 20; ++Row)
    EXPECT_EQ(rig::Pixel(99, Row), Row == 10 || Row == 11 ? 0xFFFFFFu : 0) << Row;
}

TEST_F(Readouts, GraphShowsItsPictureOnlyBelowTheLine) {
  const CHART_HEADER Header{.Range = 100};
  auto* Graph = Add<CGraph>({{Width, 101}, {Height, 40}, {ChartHeader, &Header}});
  // Each value equals its index, so column 50 holds 50 of a range of 100 and the line crosses the
  // middle of the 40 rows, at row 20. Row 19 stays black and row 30 shows the picture.
  for (UINT16 Index = 0; UINT16 & Value : Graph->Values())
    Value = Index++;
  Screen.Update();
  EXPECT_EQ(rig::Pixel(50, 19), 0u);
  EXPECT_GE(rig::Pixel(50, 20) >> 16, 0x77u);
  EXPECT_NE(rig::Pixel(50, 30), 0u);
}

TEST_F(Readouts, GraphDoesWithoutAPictureOrARange) {
  // No image is registered here under this key, and the first header has a range of zero, by which
  // no value can be scaled. The second graph lies over the first, and its value of 5 out of 10
  // puts the line at row 10.
  static constexpr EFI_GUID kNoPackage{9};
  for (const CHART_HEADER Header : {CHART_HEADER{.Range = 0}, CHART_HEADER{.Range = 10}})
    Add<CGraph>({{Width, 20}, {Height, 20}, {ChartHeader, &Header}, {ImageGuidNormal, kNoPackage}})->Values()[5] = 5;
  Screen.Update();
  EXPECT_EQ(rig::Pixel(5, 10), 0x777777u);
}

TEST_F(Readouts, GraphDrawsTheSelectedFanCurve) {
  const CHART_HEADER Header{.Kind = ChartKind::FanCurve};
  FAN_PROFILE_RECORD Profile{.Preset = FanPreset::Silent,
                             .Silent = {{10, 20, 30, 40, 50}, {60, 50, 40, 30, 20}},
                             .Manual = {{10, 20, 30, 40, 50}, {70, 45, 40, 30, 10}}};
  auto* Graph = Add<CGraph>(
      {{Width, 100}, {Height, 100}, {PlotLeft, 5}, {PlotTop, 3}, {ChartHeader, &Header}, {FanProfile, &Profile}});
  Screen.Update();
  for (const auto& [Column, Row] : {std::pair{5, 96}, {10, 63}, {35, 42}, {94, 23}})
    EXPECT_EQ(rig::Pixel(Column, Row), 0x1CECFEu) << Column;

  Profile.Preset = FanPreset::Manual;
  Graph->SetFanProfile(Profile);
  Screen.Update();
  EXPECT_EQ(rig::Pixel(10, 48), 0x1CECFEu) << "the manual curve starts level with its second point";
  // The silent curve passed through this point, so black here shows that the old curve was erased.
  EXPECT_EQ(rig::Pixel(94, 23), 0u);
}

TEST_F(Readouts, TextFieldReportsItsButtonAndItsKeys) {
  auto* Field = Add<CTextField>({{Width, 200}, {Height, 30}});
  const auto OtherButtonAt = [&](int Column) { Field->OnOtherButton({.X = Column, .Y = 10}); };
  // The button takes the last 22 of the 200 columns: 177 is still text and 178 is the button.
  // Enter, and the other mouse button over the field's button, report nothing.
  Screen.Click(177, 10);
  Screen.Press(SCAN_NULL, u'\r');
  OtherButtonAt(190);
  EXPECT_EQ(TakeCommits(), Values{});
  Screen.Click(178, 10);
  OtherButtonAt(100);
  Screen.Press(SCAN_DELETE);
  Screen.Press(SCAN_F4);
  // The four actions report in order: a click on the button gives 0, the other mouse button on the
  // text 3, Delete 0 and F4 3.
  EXPECT_EQ(TakeCommits(), (Values{0, 3, 0, 3}));

  // A grayed field must ignore the same key and click that were reported above.
  Field->SetState(WidgetState::Grayed);
  Screen.Press(SCAN_DELETE);
  Screen.Click(178, 10);
  EXPECT_EQ(TakeCommits(), Values{});
}

TEST_F(Readouts, TextFieldShowsItsButtonUnderThePointer) {
  auto* Field = Add<CTextField>(
      {{Width, 200}, {Height, 30}, {FieldButtonId, kImageDropArrow}, {FieldButtonHoverId, kImageDropArrowActive}});
  Field->SetValueStyle(ValueStyle::Text);
  Field->SetText(ItemValue::Text(u"Shortcut"));
  std::vector<std::vector<UINT32>> Looks;
  for (const auto& [Column, Row] : {std::pair{500, 500}, {100, 15}, {190, 25}, {190, 10}, {500, 500}}) {
    Screen.MoveTo(Column, Row);
    Looks.push_back(rig::DisplayPixels());
  }
  EXPECT_TRUE(Looks[1] != Looks[0] && Looks[2] != Looks[1]);
  // At (190, 10) the field looks as it does with the pointer over its text; the button changes at
  // (190, 25). Leaving the field restores the first look.
  EXPECT_TRUE(Looks[3] == Looks[1] && Looks[4] == Looks[0]);
}

TEST_F(Readouts, ClockFollowsTheRealTimeClockAndRestsBetweenMinutes) {
  rig::StartFormsBrowser();  // for the strings
  auto* Clock = Add<CClock>({{Width, 170}, {Height, 40}, {TextColour, raster::kWhite}, {IconIdNormal, kImageAdjust}});
  const CElement* Date = Clock->GetContentElement();
  // The simulated clock starts at 09:26:53. The first 2.3 seconds stay within that minute, and the
  // next 6 cross into 09:27.
  Screen.Wait(300ms);
  rig::SaveScreenshot("clock");
  EXPECT_TRUE(LabelOf(Date).GetText() == u"03/14/2026");
  EXPECT_TRUE(LabelOf(Date->GetNextSibling()).GetText() == u"Saturday");
  EXPECT_TRUE(LabelOf(Date->GetPrevSibling()).GetText() == u"09:26");

  rig::TakeWrittenPixelCount();
  Screen.Wait(2s);
  EXPECT_EQ(rig::TakeWrittenPixelCount(), 0u);
  Screen.Wait(6s);
  EXPECT_TRUE(LabelOf(Date->GetPrevSibling()).GetText() == u"09:27");

  Screen.Layer()->RemoveChild(Clock->GetElement());
  // Time runs on after the clock is removed, so a timer it had left behind would fire here.
  Screen.Wait(300ms);
}

TEST_F(Readouts, ClockReportsEachActivationOnce) {
  Add<CClock>({{Width, 170}, {Height, 40}});
  Screen.Click(160, 8);
  EXPECT_EQ(TakeCommits().size(), 1u);
  Screen.Click(100, 20);
  EXPECT_EQ(TakeCommits().size(), 1u);
  Screen.Press(SCAN_NULL, u'\r');
  EXPECT_EQ(TakeCommits().size(), 1u);
}

TEST_F(Readouts, SizesFromPropertiesAreNotScaledAgain) {
  gLayoutScaleX = gLayoutScaleY = 2;
  const CElement* Weekday = Add<CClock>({{Width, 340}, {Height, 80}})->GetContentElement()->GetNextSibling();
  EXPECT_EQ(Weekday->GetY(), 45);
  // With both scales at 2, a font size of 24 given as a property must read back as 24, not 48.
  EXPECT_EQ(LabelOf(Add<CTitledPicture>({{FontSize, 24}})->GetContentElement()->GetFirstChild()).GetFontSize(), 24);
}

TEST_F(Readouts, GaugeTurnsItsNeedlesWithTheValue) {
  raster::Bitmap Needle(200, 200);
  // The needle is a bar 4 wide that points up from the centre of its picture at (100, 100).
  Needle.Erase({98, 50, 102, 100}, 0xFFFF0000);
  RegisterPixelImage(Needle.Pixels(), 200, 200, kRedPicture);
  auto* Gauge = Add<CGauge>({{Width, 200},
                             {Height, 200},
                             {BackgroundColour, raster::kWhite},
                             {StartAngle, -120},
                             {EndAngle, 120},
                             {NeedleAFile, kRedPicture}});
  Gauge->SetValueStyle(ValueStyle::Unsigned16);
  Gauge->SetText(ItemValue::Number(450));
  Screen.Update();
  // 450 falls in the middle of the sweep, at 0 degrees, which points right.
  EXPECT_EQ(rig::Pixel(140, 100), 0xFF0000u);
  EXPECT_EQ(rig::Pixel(176, 100), 0xD06515u) << "the middle tick is a major one";
  EXPECT_EQ(rig::Pixel(23, 100), 0xFFFFFFu) << "no ticks outside the sweep";

  Gauge->SetText(ItemValue::Number(0));
  Screen.Update();
  rig::SaveScreenshot("gauge");
  // Zero turns the needle to -120 degrees, up and to the left. 40 pixels from the centre that is
  // 100 - 20 across and 100 - 35 down, or (80, 65).
  EXPECT_EQ(rig::Pixel(80, 65), 0xFF0000u);
  // Erasing the old needle and drawing the new one must leave the same pixels as painting
  // everything afresh.
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

TEST_F(Readouts, PictureShowsItsHoverPictureOnlyWhileHovered) {
  Add<CPicture>({{Width, 20}, {Height, 20}, {ImageFileNormal, kRedPicture}, {ImageFileHover, kBluePicture}});
  Add<CPicture>({{X, 20}, {Width, 20}, {Height, 20}, {ImageFileNormal, kRedPicture}});
  // Hovering the second picture, which has no hover image, leaves it red and turns the first one
  // back to red.
  for (const int Column : {10, 30, 10}) {
    Screen.MoveTo(Column, 10);
    EXPECT_EQ(rig::Pixel(10, 10), Column == 10 ? 0x0000FFu : 0xFF0000u);
    EXPECT_EQ(rig::Pixel(30, 10), 0xFF0000u);
  }
}

TEST_F(Readouts, TitledPictureCentresItsTitleUnlessItIsPlaced) {
  const auto TitleOf = [](CTitledPicture* Picture) {
    Picture->SetText(ItemValue::Text(u"1234"));
    return Picture->GetContentElement()->GetFirstChild()->GetBounds();
  };
  EXPECT_EQ(TitleOf(Add<CTitledPicture>({{Width, 103}, {Height, 60}, {FontSize, 20}})),
            (raster::IntRect{28, 16, 72, 44}));
  EXPECT_EQ(TitleOf(Add<CTitledPicture>({{TitleX, 7}, {FontSize, 20}})), raster::IntRect::FromSize(7, -1, 44, 28));
}

TEST(Calendar, KnowsWeekdaysAcrossLeapYears) {
  // Sunday is 0. 2000 is a leap year and 2100 is not, so the last case would be a day off if every
  // fourth year counted.
  EXPECT_EQ(GetDayOfWeek({2000, 2, 29}), 2);
  EXPECT_EQ(GetDayOfWeek({2023, 1, 1}), 0);
  EXPECT_EQ(GetDayOfWeek({2024, 12, 31}), 2);
  EXPECT_EQ(GetDayOfWeek({2100, 3, 1}), 1);
}

}  // namespace
