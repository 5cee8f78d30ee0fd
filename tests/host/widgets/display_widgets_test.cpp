/*
 * Checks the widgets that mostly show something: plain boxes, static texts, progress bars,
 * animated pictures and mode selectors. Most results are read by counting pixels of one colour, or
 * by comparing an area with an earlier copy of itself. The animations run on the test's clock, so
 * Screen.Wait decides how far they have come.
 */
#include "image_ids.h"
#include "tests/host/widgets/fixture.h"
#include "toolkit/widgets/animated_picture.h"
#include "toolkit/widgets/mode_selector.h"
#include "toolkit/widgets/progress_bar.h"
#include "toolkit/widgets/static_text.h"

namespace {

using namespace std::chrono_literals;
using DisplayWidgets = WidgetTest;

TEST_F(DisplayWidgets, AControlDrawsItsBoxInsideItsInset) {
  auto* Box = Add<CWidget>({{X, 10}, {Y, 10}, {Width, 40}, {Height, 40}, {FillNormal, kRed}, {BorderNormal, kGreen}});
  CElement* Element = Box->GetElement();
  Box->RefreshColours();
  EXPECT_EQ(CountPixels(Element, kCanvas), 40u * 40);
  Element->SetFillOn(true);
  // The fill keeps 3 pixels from each edge: 40 - 2 * 3 = 34.
  EXPECT_EQ(CountPixels(Element, kRed), 34u * 34);
  Element->SetBorderOn(true);
  // The border lies one pixel outside the fill, 36 by 36, and leaves a rim of 2 pixels that still
  // shows the page.
  EXPECT_EQ(CountPixels(Element, kCanvas), 40u * 40 - 36 * 36);
}

TEST_F(DisplayWidgets, APressMovesRatherThanResizesWhenBothAreOn) {
  auto* Box = Add<CWidget>({{Width, 40}, {Height, 40}});
  Box->Resizable = true;
  // The drag covers 30 across and 20 down. With resizing alone, 40 by 40 grows to 70 by 60; once
  // dragging is on as well, the same gesture moves the box by 30 and 20 and keeps its size.
  for (const raster::IntRect& Expected : {raster::IntRect{0, 0, 70, 60}, raster::IntRect{30, 20, 100, 80}}) {
    Screen.ButtonDown(10, 10);
    Screen.DragTo(40, 30);
    Screen.ButtonUp();
    EXPECT_EQ(Box->GetElement()->GetBounds(), Expected);
    Box->Draggable = true;
  }
}

TEST_F(DisplayWidgets, AStaticTextGrowsWithItsLinesAndVanishesWithout) {
  for (const int Margin : {0, 5}) {
    auto* Label = Add<CStaticText>({{Width, 200}, {VMargin, Margin}, {FixedHeight, 40}, {AutoSizeHeight, true}});
    // One line stays at the fixed height of 40, which acts as a minimum. Three lines of 24 need 76
    // with no margin and 81 with a margin of 5. An empty text takes no room at all, whatever the
    // minimum.
    const std::pair<const CHAR16*, int> Cases[] = {{u"One", 40}, {u"One\nTwo\nThree", Margin + 3 * 24 + 4}, {u"", 0}};
    for (const auto& [Lines, Expected] : Cases) {
      Feed(Label, ValueStyle::Text, ItemValue::Text(Lines));
      Screen.Update();
      EXPECT_EQ(Label->GetElement()->GetHeight(), Expected);
    }
  }
}

TEST_F(DisplayWidgets, AnEmptyValueClearsAStaticText) {
  auto* Label = Add<CStaticText>({{Width, 200}, {Height, 30}, {TextColour, raster::kWhite}});
  Feed(Label, ValueStyle::Text, ItemValue::Text(u"Help"));
  EXPECT_LT(CountPixels(Label->GetElement(), kCanvas), 200u * 30);
  Feed(Label, ValueStyle::Text, ItemValue::Text(u""));
  // Every pixel must be the page's again, with no trace of the earlier text.
  EXPECT_EQ(CountPixels(Label->GetElement(), kCanvas), 200u * 30);
}

TEST_F(DisplayWidgets, AProgressBarShowsItsShare) {
  auto* Bar = Add<CProgressBar>({{Width, 202}, {Height, 3}});
  // Value, maximum and the expected pixels out of 200. A maximum of 0 counts as 100, so 50 fills
  // half. The large pair is also a half, but multiplying it by 200 does not fit in 32 bits. 9 of 4
  // stops at the full length.
  const std::array<UINT32, 3> Cases[] = {
      {50, 0, 100}, {3, 4, 150}, {0, 9, 0}, {0x60000000, 0xC0000000, 100}, {9, 4, 200}};
  for (const auto& [Value, Maximum, Length] : Cases) {
    Feed(Bar, ValueStyle::Unsigned32, ItemValue::Number(Value), NUMBER_RANGE{.Maximum = Maximum});
    EXPECT_EQ(CountPixels(Bar->GetElement(), 0xFFF08040), Length);
  }
}

TEST_F(DisplayWidgets, AnAnimatedPictureCyclesItsFramesOrTurns) {
  auto* Picture = Add<CAnimatedPicture>({{Width, 64}, {Height, 64}});
  std::vector<UINT16> Frames;
  Picture->OnCycle = [&Frames, Picture](UINT64) { Frames.push_back(Picture->CurrentImageId()); };
  Picture->SetSpeed(PictureSpeed::Slow);
  Picture->Play(true);
  Screen.Wait(3800ms);
  // The ids run downwards and start again at 1844 after 1839.
  EXPECT_THAT(Frames, ElementsAre(1844, 1843, 1842, 1841, 1840, 1839, 1844));

  Picture->FixedImageId = kImageFan;
  Picture->Play(false);
  // Taken while the picture stands still, for comparison with the turned and the stopped picture.
  const auto Upright = PixelsOf(Picture->GetElement()->GetBounds());
  Picture->Play(true);
  Screen.Wait(600ms);
  EXPECT_EQ(Picture->GetAngle(), 24);
  EXPECT_FALSE(PixelsOf(Picture->GetElement()->GetBounds()) == Upright);
  // Stopping has to bring the picture back upright, and it must stay so while time goes on.
  Picture->Play(false);
  Screen.Wait(600ms);
  EXPECT_TRUE(PixelsOf(Picture->GetElement()->GetBounds()) == Upright);
}

TEST_F(DisplayWidgets, AModeSelectorEndsOnTheNewIconEvenWhenRestarted) {
  auto* Selector = Add<CModeSelector>({{Width, 120}, {Height, 28}, {ImageIdNormal, kImageSwitchOn}});
  const raster::IntRect Area = Selector->GetElement()->GetBounds();
  // The look at rest with the switched-on icon, which is also the last icon set in each pass
  // below.
  const auto Final = PixelsOf(Area);
  for (const ModeTransition Transition : {ModeTransition::Slide, ModeTransition::Grow}) {
    Selector->Transition = Transition;
    for (const UINT16 Icon : {kImageSwitchOff, kImageSwitchOn}) {
      Selector->SetIcon(Icon);
      Selector->SetFadeIcon(kImageFan);
      // The second icon starts while the first is still on its way, so the restart must not leave
      // a half-finished state behind.
      Selector->StartAnimation();
      Screen.Wait(200ms);
      const raster::IntRect Shown = Selector->GetInnerElement()->GetFirstChild()->GetBounds().Intersection(Area);
      // After 200ms about half of the 120 pixels are covered. The tolerance allows for where the
      // last frame fell.
      EXPECT_NEAR(Shown.Width(), 60, 8);
      // A growing icon is fixed to the left edge from the start, while a sliding one has not
      // arrived there yet.
      EXPECT_EQ(Shown.Left == 0, Transition == ModeTransition::Grow);
    }
    Screen.Settle();
    EXPECT_TRUE(PixelsOf(Area) == Final);
  }
  Screen.Click(Selector->GetElement());
  EXPECT_THAT(TakeCodes(), ElementsAre(WidgetEventCode::Commit));
}

}  // namespace
