/*
 * Checks what reaches the display after elements change: the right pixels, no more of them than
 * needed, and nothing left behind. The tests build a small element tree on a rig::Screen, change
 * it, let Screen.Update carry out the pending work, and read back pixels or the number of pixels
 * written. Vandal feeds the randomised test, where partial repaints are compared with a full one;
 * the other tests work out their expected values by hand. A change shows after an update, so
 * forgetting Update makes a test read the previous frame.
 */
#include <gmock/gmock.h>

#include <random>

#include "image_ids.h"
#include "platform/protocols/image.h"
#include "tests/host/rig/screen.h"
#include "tests/host/toolkit/probe.h"
#include "toolkit/core/loop.h"
#include "toolkit/motion/animation.h"
#include "toolkit/render/display.h"
#include "toolkit/render/invalidation.h"
#include "toolkit/render/paint_bar.h"
#include "toolkit/text/text_label.h"

namespace {

using namespace std::chrono_literals;
using raster::IntRect;

constexpr raster::Argb kRed = 0xFFFF0000;
constexpr raster::Argb kBlue = 0xFF0000FF;

// Makes random changes to a random tree on a small screen.
class Vandal {
 public:
  // In one build a seed gives the same sequence of changes, so a reported seed and round can be
  // replayed.
  Vandal(rig::Screen& Screen, unsigned Seed) : mScreen(Screen), mRandom(Seed) {}

  // About one element in four goes straight onto the layer, the others under a random live
  // element. With no live element left the parent is null and the layer takes its place. Positions
  // from -30 up give elements that stick out over the left and top edges.
  void AddElement() {
    CElement* Parent = Pick(0, 3) == 0 ? nullptr : PickElement();
    const IntRect Place = IntRect::FromSize(Pick(-30, 120), Pick(-30, 90), Pick(1, 120), Pick(1, 90));
    auto* Added = new Probe(Parent ? Parent : mScreen.Layer(), Place, "", mLog);
    // The ink follows the text colour, and covers a different part of the surface each time.
    Added->Painter = [Element = Added->GetElement()](raster::Canvas& Canvas) {
      // For the colour 0xFFFF0A0B the ink is a 25 by 20 box at (11, 10): blue's low five bits give
      // x, green's give y. A colour change therefore has to wipe the old ink as well as draw the
      // new.
      const raster::Argb Colour = Element->GetTextColour();
      const IntRect Ink = IntRect::FromSize(Colour & 31, Colour >> 8 & 31, 25, 20);
      Canvas.DrawRoundRect(raster::ToRect(Ink), 6, {.Colour = Colour, .AntiAlias = true});
    };
    Added->GetElement()->SetBackgroundColour(PickColour());
    mElements.emplace_back(Added->GetElement());
  }

  // Makes one random change. Removals can empty the tree, and then an element is added so that the
  // run goes on.
  void Change() {
    CElement* Element = PickElement();
    if (!Element)
      return AddElement();
    // Both ends count, so 18 can come up; it has no case of its own and moves the pointer.
    switch (Pick(0, 18)) {
      case 0: return Element->SetX(Pick(-150, 300));
      case 1: return Element->SetPosition(Pick(-20, 100), Pick(-100, 150));
      // Zero and negative sizes are in the range on purpose of the check: an element with no area
      // must still clear the place it had before.
      case 2: return Element->SetWidth(Pick(-10, 200));
      case 3: return Element->SetHeight(Pick(-10, 150));
      case 4: return Element->SetAlpha(Pick(0, 1) ? 255 : Pick(0, 255));
      case 5: return Element->SetVisible(Pick(0, 3) != 0);
      case 6: return Element->RaiseSelf();
      case 7: return Element->LowerSelf();
      case 8: return Element->SetRotation(Pick(0, 1) ? 0 : Pick(-180, 180));
      case 9: return Element->SetPivotX(Pick(0, 60));
      case 10: return Element->SetClipChildren(Pick(0, 1));
      case 11: return Element->SetGroupCache(Pick(0, 1));
      case 12: return Element->SetBackgroundColour(PickColour());
      case 13: return Element->SetTextColour(PickColour());
      case 14:
        // Read in rows of five, the matrix swaps the colour channels round and halves the alpha.
        // It is set even when the next line leaves it switched off.
        Element->SetColourMatrix({0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0});
        return Element->SetColourMatrixOn(Pick(0, 1));
      // Removing an element takes its whole subtree along, so this happens one time in three and
      // the other two add an element.
      case 15: return Pick(0, 2) == 0 ? Element->GetParent()->RemoveChild(Element) : AddElement();
      case 16:
        // Moving an element under its own descendant would close a loop in the tree, so such a
        // pair is skipped.
        if (CElement* Parent = PickElement(); !Element->Contains(Parent))
          Parent->AppendChild(Element);
        return;
      case 17:  // over the whole screen, if its parent lets it
        // Even from -20, 360 by 280 reaches to 340 and 260, past the 320 by 240 screen. The opaque
        // colour then lets it hide what lies below.
        Element->SetPosition(-Pick(0, 20), -Pick(0, 20));
        Element->SetSize(360, 280);
        return Element->SetBackgroundColour(PickColour() | raster::kBlack);
      default: return mScreen.MoveTo(Pick(0, 319), Pick(0, 239));
    }
  }

  // Both ends are included: Pick(0, 3) takes the remainder by 4 and gives 0 to 3. High must not be
  // below Low, or the divisor could become zero.
  int Pick(int Low, int High) { return Low + static_cast<int>(mRandom() % (High - Low + 1)); }

 private:
  raster::Argb PickColour() {
    const raster::Argb Colour = mRandom();
    // Transparent, any alpha, and fully opaque come up equally often, since a plain random colour
    // would hardly ever be one of the two extremes.
    const raster::Argb Choices[] = {raster::kTransparent, Colour, Colour | raster::kBlack};
    return Choices[Pick(0, 2)];
  }

  CElement* PickElement() {
    // Elements removed from the tree, directly or with a parent, have turned null here and must go
    // before one is picked.
    std::erase(mElements, nullptr);
    return mElements.empty() ? nullptr : mElements[mRandom() % mElements.size()].Get();
  }

  rig::Screen& mScreen;
  std::mt19937 mRandom;
  // Weak because the tree owns the elements and may drop them at any change.
  std::vector<Weak<CElement>> mElements;
  Journal mLog;
};

TEST(Composition, PartialRepaintsEqualAFullOneUnderRandomChanges) {
  rig::SetDisplayModes({{320, 240}});
  for (unsigned Seed = 0; Seed < 30; ++Seed) {
    rig::Screen Screen;
    // With the pointer showing, its moves have to be repainted too.
    GetScreenController().GetCursorElement()->SetVisible(true);
    Vandal Changes(Screen, Seed);
    for (int Count = 0; Count < 14; ++Count)
      Changes.AddElement();
    for (int Round = 0; Round < 40; ++Round) {
      for (int Count = Changes.Pick(1, 6); Count > 0; --Count) {
        Changes.Change();
        // Updating after about half of the changes tests both single changes and several gathered
        // into one frame.
        if (Changes.Pick(0, 1))
          Screen.Update();
      }
      ASSERT_TRUE(Screen.MatchesFullRepaint()) << "seed " << Seed << ", round " << Round;
    }
  }
}

TEST(Composition, DirtyRectanglesMergeUntilDisjointAndOverflowToTheScreen) {
  const IntRect Whole{0, 0, 1000, 1000};
  CDirtyRegion Region;
  Region.Add({0, 50, 10, 60}, Whole);
  Region.Add({40, 0, 50, 100}, Whole);
  Region.Add({-5, 0, 45, 10}, Whole);  // overlaps only the second, but their union covers the first
  // The second and third rectangles join to x -5 to 50 and y 0 to 100. That takes in the first,
  // and the edge of Whole brings the left side to 0.
  EXPECT_THAT(std::vector(Region.Rects().begin(), Region.Rects().end()), testing::ElementsAre(IntRect{0, 0, 50, 100}));

  // These 39 lie 20 apart and are 5 wide, so none merge; with the joined one they make 40.
  for (int Index = 1; Index < 40; ++Index)
    Region.Add(IntRect::FromSize(Index * 20, 500, 5, 5), Whole);
  EXPECT_EQ(Region.Rects().size(), 40u);
  // One more separate rectangle is too many, and the whole screen takes the place of the list.
  Region.Add({0, 900, 5, 905}, Whole);
  EXPECT_THAT(std::vector(Region.Rects().begin(), Region.Rects().end()), testing::ElementsAre(Whole));
}

TEST(Composition, AlphaMultipliesDownTheTreeWithOrWithoutGroups) {
  rig::Screen Screen;
  CElement* Outer = Screen.AddBox(Screen.Layer(), {10, 10, 110, 110}, raster::kTransparent);
  CElement* Inner = Screen.AddBox(Outer, {10, 10, 60, 60}, raster::kTransparent);
  // The offsets add up to 30, so the red box covers 30 to 39. Its alpha of 128 under Outer's 128
  // leaves 128 * 128 / 255 = 64 of the red, which is 0x40.
  Screen.AddBox(Inner, {10, 10, 20, 20}, kRed)->SetAlpha(128);
  Outer->SetAlpha(128);
  // Drawing a subtree into one cached picture first must not apply an alpha twice or lose it.
  for (const bool Grouped : {false, true}) {
    Outer->SetGroupCache(Grouped);
    Inner->SetGroupCache(Grouped);
    Screen.Update();
    EXPECT_EQ(rig::Pixel(30, 30), 0x400000u);
    EXPECT_EQ(rig::Pixel(39, 39), 0x400000u);
    EXPECT_EQ(rig::Pixel(29, 40), 0u);
  }
}

TEST(Composition, OnlyWhatChangedIsSentToTheDisplay) {
  rig::Screen Screen;
  CElement* Page = Screen.AddBox(Screen.Layer(), {0, 0, 1024, 768}, kBlue);
  CElement* Box = Screen.AddBox(Page, {100, 100, 140, 120}, kRed);
  CElement* Hidden = Screen.AddBox(Page, {0, 0, 500, 500}, kRed);
  Hidden->SetVisible(false);
  Screen.Update();
  // Taking the count also resets it, so the first frame does not enter the checks below.
  rig::TakeWrittenPixelCount();

  // Each of these sets a value that is already in place, and the move that follows is on a hidden
  // element, so there is nothing to send.
  Box->SetPosition(100, 100);
  Box->SetSize(40, 20);
  Box->SetBackgroundColour(kRed);
  Hidden->SetX(9);
  Screen.Wait(1s);
  EXPECT_EQ(rig::TakeWrittenPixelCount(), 0u);

  Box->SetX(300);
  Screen.Update();
  // The 40 by 20 place left and the one entered, 1600 pixels. Sending one rectangle around both
  // would cost 240 by 20, or 4800.
  EXPECT_EQ(rig::TakeWrittenPixelCount(), 2u * 40 * 20);

  // While the flush is held the frame is still composed in memory, where the box shows at x 0, but
  // the display receives nothing.
  GetInvalidationManager().SetHoldFlush(true);
  Box->SetX(0);
  Screen.Update();
  EXPECT_EQ(rig::TakeWrittenPixelCount(), 0u);
  EXPECT_EQ(GetInvalidationManager().GetFrame().Row(100)[0], kRed);
}

// A page that slides in starts beside its window, where nothing of it shows, so it is drawn once it comes into view.
TEST(Composition, WhatAClipHidesIsDrawnWhenItComesIntoView) {
  const struct {
    const char* Change;
    void (*Reveal)(CElement& Window, CElement& Page);
    UINT32 X;  // where the page then shows
  } kCases[] = {
      {"page moved", [](CElement&, CElement& Page) { Page.SetX(50); }, 60},
      {"window widened", [](CElement& Window, CElement&) { Window.SetWidth(200); }, 120},
      {"clip lifted", [](CElement& Window, CElement&) { Window.SetClipChildren(false); }, 120},
      {"window turned about its right edge",
       [](CElement& Window, CElement&) {
         // Half a turn about x = 100 takes x to 200 - x. The page at 100 to 200 lands on 0 to 100,
         // and pixel 20 shows what was at 180.
         Window.SetPivotX(100);
         Window.SetPivotY(50);
         Window.SetRotation(180);
       },
       20},
  };
  for (const auto& Case : kCases) {
    rig::Screen Screen;
    CElement* Window = Screen.AddBox(Screen.Layer(), {0, 0, 100, 100}, kBlue);
    Window->SetClipChildren(true);
    CElement* Page = Screen.AddBox(Window, {100, 0, 200, 100}, kRed);
    Screen.Update();
    // No surface means the page has not been drawn yet, so the second update has to do more than
    // uncover it.
    EXPECT_EQ(Page->GetSurface(), nullptr) << Case.Change;

    Case.Reveal(*Window, *Page);
    Screen.Update();
    EXPECT_EQ(rig::Pixel(Case.X, 50), 0xFF0000u) << Case.Change;
  }
}

TEST(Composition, RequestsMadeWhileDrawingAreServed) {
  rig::Screen Screen;
  Journal Log;
  CElement* Earlier = Screen.AddBox(Screen.Layer(), {0, 0, 10, 10}, kRed);
  auto* Later = new Probe(Screen.Layer(), {20, 0, 30, 10}, "", Log);
  // Both requests arrive in the middle of a frame: one for an element added earlier, one for the
  // element being drawn. When the painter runs again it sets the same values, which asks for
  // nothing new, so the drawing comes to an end.
  Later->Painter = [&](raster::Canvas& Canvas) {
    Earlier->SetBackgroundColour(kBlue);
    Later->GetElement()->SetWidth(40);
    Canvas.Fill(kRed);
  };
  Screen.Update();
  EXPECT_EQ(rig::Pixel(5, 5), 0x0000FFu);
  // The box starts at 20 and is now 40 wide, so 59 is its last column.
  EXPECT_EQ(rig::Pixel(59, 5), 0xFF0000u);
}

TEST(Composition, BackdropBlurDoesNotBuildUpAndLeavesNoTrace) {
  rig::SetDisplayModes({{320, 240}});
  rig::Screen Screen;
  Screen.AddBox(Screen.Layer(), {0, 0, 100, 240}, kRed);
  CElement* Dialog = Screen.AddBox(Screen.Layer(), {200, 100, 250, 150}, kBlue);
  Dialog->SetBlurBackdrop(true);
  for (const int X : {201, 202, 203}) {
    Dialog->SetX(X);
    Screen.Update();
    // Red ends at 99. Of the 21 columns from 90 to 110 around this pixel ten are red, and their
    // mean is 2550 / 21 = 121. Blurring pixels that were blurred the frame before would change
    // this from one step to the next.
    EXPECT_EQ(rig::Pixel(100, 10), (255u * 10 / 21) << 16);
    EXPECT_EQ(rig::Pixel(X, 100), 0x0000FFu);
  }
  Screen.Layer()->RemoveChild(Dialog);
  Screen.Update();
  EXPECT_EQ(rig::Pixel(100, 10), 0u);
}

TEST(Composition, SavedScreenComesBack) {
  rig::Screen Screen;
  CElement* Box = Screen.AddBox(Screen.Layer(), {1000, 700, 1024, 768}, kRed);
  Screen.Update();
  GetDisplay().SaveScreen();
  // Writing through LockPixels changes the surface behind the compositor's back, so the area has
  // to be invalidated for the blue to show.
  for (raster::Pixel& Value : Box->LockPixels())
    Value = kBlue;
  Box->InvalidateBounds();
  Screen.Update();
  EXPECT_EQ(rig::Pixel(1023, 767), 0x0000FFu);
  // The red comes back without an update, straight from the saved screen.
  GetDisplay().RestoreScreen();
  EXPECT_EQ(rig::Pixel(1023, 767), 0xFF0000u);
}

TEST(Composition, SceneWithTextPicturesAndMotionLeavesNoTrail) {
  rig::Screen Screen;
  CElement* Page = Screen.AddBox(Screen.Layer(), {0, 0, 1024, 768}, 0xFF10161F);
  CElement* Logo = Screen.AddBox(Page, {40, 40, 104, 104}, raster::kTransparent);
  Logo->SetBackgroundImageByRef(kSetupImagePackageGuid, kImageFan);
  Logo->SetShowBackgroundImage(true);
  Logo->SetPivotX(32);
  Logo->SetPivotY(32);
  auto* Label = new CTextLabel(Page);
  Label->GetElement()->SetPosition(140, 40);
  Label->GetElement()->SetSize(260, 100);
  Label->GetElement()->SetTextColour(raster::kWhite);
  Label->SetText(u"Plain words, \x1b[1;31;40msome in red\x1b[1;37;40m and enough of them to wrap onto more lines.");
  int Y = 160;
  for (const BarStyle Style : {BarStyle::Hairline, BarStyle::Solid, BarStyle::FadeFromRight, BarStyle::FadeFromLeft,
                               BarStyle::FadeFromCentre}) {
    auto* Bar = new CPaintBar(Page);
    Bar->SetStyle(Style);
    // Y grows before it is used, so the bars lie at 180, 200 and on to 260.
    Bar->GetElement()->SetPosition(40, Y += 20);
    Bar->GetElement()->SetSize(360, 4);
    Bar->GetElement()->SetTextColour(0xFF00C0FF);
  }
  CElement* Glass = Screen.AddBox(Page, {0, 80, 90, 215}, 0x60FFFFFF);

  CAnimation Motion(300, EaseOutQuad);
  Motion.OnStep = [Glass, Logo](double Progress) {
    Glass->SetX(Interpolate(0, 250, Progress));
    Logo->SetRotation(Interpolate(0, 30, Progress));
  };
  Motion.Start();
  GetScreenController().GetCursorElement()->SetVisible(true);
  // Twenty waits of 20 ms outlast the 300 ms motion, so Glass has reached its end at 250.
  for (int Step = 0; Step < 20; ++Step) {
    Screen.MoveTo(20 * Step, 10 * Step);
    Screen.Wait(20ms);
  }
  rig::SaveScreenshot("toolkit_scene");
  EXPECT_EQ(Glass->GetX(), 250);
  // The hairline is the last of its bar's four rows, 180 to 183, and the row above shows the page.
  // Glass, now at 250 and beyond, no longer covers column 100.
  EXPECT_EQ(rig::Pixel(100, 183), 0x00C0FFu);
  EXPECT_EQ(rig::Pixel(100, 182), 0x10161Fu);
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

}  // namespace
