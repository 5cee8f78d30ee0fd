/*
 * Checks the element tree without much regard to pixels: placement, hit testing, focus links,
 * deferred attachments, layouts and the memory held by surfaces. The tests change elements
 * directly and read most results at once, while attachments wait for RunDeferredUpdates and
 * surfaces for Screen.Update. Expected bounds are in screen coordinates, whereas GetX and GetY
 * count from the parent.
 */
#include <gmock/gmock.h>

#include "tests/host/rig/screen.h"
#include "tests/host/toolkit/probe.h"
#include "toolkit/containers/flow_layout.h"
#include "toolkit/render/surface.h"

namespace {

using raster::IntRect;

// Log is declared before Screen and so outlives it, which matters to probes in the tree that keep
// a reference to it.
class Element : public testing::Test {
 protected:
  CElement* Box(CElement* Parent, const IntRect& Place) { return Screen.AddBox(Parent, Place, raster::kWhite); }

  Journal Log;
  rig::Screen Screen;
};

TEST_F(Element, AlignsAndStaysInsideItsClip) {
  CElement* Parent = Box(Screen.Layer(), {10, 20, 210, 120});
  CElement* Child = Box(Parent, {0, 0, 101, 30});
  Child->SetVMargin(5);
  Child->SetHAlign(Alignment::Centre);
  Child->SetVAlign(Alignment::Far);
  // Centred: (200 - 101) / 2 rounds down to 49, plus the parent's 10 is 59. At the far end: 100 -
  // 30 - 5 = 65, plus 20 is 85.
  EXPECT_EQ(Child->GetBounds(), (IntRect{59, 85, 160, 115}));
  Parent->SetWidth(301);
  EXPECT_EQ(Child->GetX(), 100);

  Parent->SetClipChildren(true);
  CElement* Bubble = Box(Parent, {280, -4, 290, 6});
  Bubble->SetKeepInsideClip(true);
  Bubble->SetWidth(50);
  // At 280 with a width of 50 it would end at 330, past the parent's 301, so it moves back to 251,
  // on screen 261. Its top goes from -4 to 0.
  EXPECT_EQ(Bubble->GetBounds(), (IntRect{261, 20, 311, 30}));
}

TEST_F(Element, HitTestingHonoursFilterClipAndVisibility) {
  CElement* Panel = Box(Screen.Layer(), {0, 0, 100, 100});
  CElement* Below = Box(Panel, {50, 50, 150, 150});
  CElement* Glass = Box(Panel, {50, 50, 80, 80});
  Below->SetHitTestable(true);
  // Glass lies on top but is not hit-testable. The last argument decides whether such elements are
  // passed over.
  EXPECT_EQ(Panel->HitTest(60, 60, false), Glass);
  EXPECT_EQ(Panel->HitTest(60, 60, true), Below);
  // Panel was not made hit-testable either, yet the element that is asked answers for itself.
  EXPECT_EQ(Panel->HitTest(10, 10, true), Panel);
  // Below sticks out of Panel and can be hit there until Panel clips its children. Right and
  // bottom edges are exclusive, so 149 hits and 150 misses.
  EXPECT_EQ(Panel->HitTest(149, 149, true), Below);
  EXPECT_EQ(Panel->HitTest(150, 149, true), nullptr);
  Panel->SetClipChildren(true);
  EXPECT_EQ(Panel->HitTest(149, 149, true), nullptr);
  Below->SetVisible(false);
  EXPECT_EQ(Panel->HitTest(60, 60, true), Panel);
}

TEST_F(Element, FocusSearchAndChainMarkFollowLinks) {
  CElement* Outer = Box(Screen.Layer(), {0, 0, 100, 100});
  CElement* Inner = Box(Outer, {0, 0, 100, 100});
  CElement* Rows[3];
  for (CElement*& Row : Rows)
    Row = (new Probe(Inner, {0, 0, 10, 10}, "row", Log))->GetElement();
  Rows[0]->SetNormalState(false);
  EXPECT_EQ(CElement::NextFocusable(Outer), Rows[1]);

  Outer->SetChainMarkEnabled(true);
  Outer->SetLink(Inner);
  // Linking a second row after the first shows that the mark leaves the old row as well as
  // reaching the new one.
  for (CElement* Row : {Rows[1], Rows[2]}) {
    Inner->SetLink(Row);
    Outer->UpdateChainMark();
  }
  EXPECT_EQ(CElement::NextFocusable(Outer), Rows[2]);
  EXPECT_FALSE(Rows[1]->GetChainMarkOn());
  EXPECT_TRUE(Rows[2]->GetChainMarkOn());

  // The row that Inner links to goes away, and the search must fall back to the rows that remain.
  Inner->RemoveChild(Rows[2]);
  Outer->UpdateChainMark();
  EXPECT_EQ(CElement::PrevFocusable(Outer), Rows[1]);
  Inner->SetVisible(false);
  EXPECT_EQ(CElement::NextFocusable(Outer), nullptr);
}

TEST_F(Element, AttachmentsRunOnceAndMayDestroyTheirElement) {
  CElement* Watched = Box(Screen.Layer(), {0, 0, 10, 10});
  CElement* Doomed = Box(Screen.Layer(), {0, 0, 10, 10});
  int Moves = 0;
  Watched->AddAttachment(ChangeMask::X, *Watched, [&Moves] { ++Moves; });
  // Both attachments remove Doomed. After the first has run the second belongs to an element that
  // is gone, and it must not be called.
  for (int Twice = 0; Twice < 2; ++Twice) {
    Doomed->AddAttachment(ChangeMask::Height, *Doomed, [Doomed, Watched] {
      Watched->GetParent()->RemoveChild(Doomed);
      Watched->SetX(7);
    });
  }
  // A change of Y does not wake an attachment that watches X.
  Watched->SetY(3);
  RunDeferredUpdates();
  EXPECT_EQ(Moves, 0);

  Watched->SetX(1);
  Doomed->SetHeight(5);
  RunDeferredUpdates();
  // X was set to 1 and then to 7 by the other attachment, but the watcher ran once for both.
  EXPECT_EQ(Moves, 1);
  EXPECT_EQ(Screen.Layer()->GetLastChild(), Watched);
}

TEST_F(Element, LongListClosesUpWithoutDeepRecursion) {
  // Each nested arrangement would be one more call here, and as deep as there are rows.
  struct Stacker final : CLayoutObject {
    void Arrange(CElement& Parent) override {
      ++Calls;
      int Y = 0;
      for (CElement& Child : Parent.Children()) {
        Child.SetY(Y);
        Y += Child.GetHeight();
      }
    }
    int Calls = 0;
  };
  CElement* List = Box(Screen.Layer(), {0, 0, 100, 0});
  List->SetAutoSizeHeight(true);
  for (int Row = 0; Row < 300; ++Row)
    Box(List, {0, 0, 100, 2});
  auto* Layout = new Stacker;
  List->SetLayoutObject(Layout);
  List->RemoveChild(List->GetFirstChild());
  // Closing the gap moves 299 rows, and each move could ask for a new arrangement. Few calls mean
  // that those requests are gathered.
  EXPECT_LT(Layout->Calls, 10);
  EXPECT_EQ(List->GetLastChild()->GetY(), 596);
  EXPECT_EQ(List->GetHeight(), 598);
  List->RemoveChild(List->GetLastChild());
  EXPECT_EQ(List->GetHeight(), 596);
}

TEST_F(Element, FlowLayoutWrapsAroundFixedChildren) {
  CElement* Panel = Box(Screen.Layer(), {0, 0, 200, 100});
  auto* Flow = new CFlowLayout;
  Flow->Metrics = {.InsetX = 4, .InsetY = 2, .SpacingX = 6, .SpacingY = 3};
  CElement* First = Box(Panel, {0, 0, 50, 20});
  Box(Panel, {70, 0, 100, 30})->SetFixedPosition(true);
  CElement* Second = Box(Panel, {0, 0, 60, 20});
  CElement* Third = Box(Panel, {0, 0, 60, 20});
  Panel->SetLayoutObject(Flow);
  EXPECT_EQ(First->GetBounds(), (IntRect{4, 2, 54, 22}));
  // After First and the spacing it would start at 60 and run into the fixed child at 70 to 100, so
  // it goes to 100 + 6. Third would then end at 232, past the panel, and wraps to y 22 + 3.
  EXPECT_EQ(Second->GetBounds(), (IntRect{106, 2, 166, 22}));
  EXPECT_EQ(Third->GetBounds(), (IntRect{4, 25, 64, 45}));
  EXPECT_EQ(Flow->GetContentHeight(), 49);

  Panel->RemoveChild(Second);
  Flow->FromBottomRight = true;
  // FromBottomRight is a plain member whose change moves nothing by itself, so the order is
  // applied by hand.
  Flow->ApplyItemOrder(*Panel);
  EXPECT_EQ(Third->GetBounds(), (IntRect{130, 80, 190, 100}));
  EXPECT_EQ(First->GetBounds(), (IntRect{65, 80, 115, 100}));
}

TEST_F(Element, SurfacesAreGivenUpOffScreenAndNeverOversized) {
  Screen.Update();
  const UINT64 Before = gSurfaceBytes;
  CElement* Bare = new CElement(Screen.Layer());
  Bare->SetSize(10, 10);
  Box(Bare, {0, 0, 10, 10});
  Box(Screen.Layer(), {50, 50, 45, 45});
  Box(Screen.Layer(), {50, 50, 1 << 20, 1 << 20});
  Screen.Update();
  // Only the 10 by 10 box counts, at 4 bytes a pixel. Bare has nothing to draw, the next box is
  // empty, and the last would need over four terabytes.
  EXPECT_EQ(gSurfaceBytes, Before + 400);

  // Ten wide at -11, it ends just left of the screen, and its child gives its surface back.
  Bare->SetX(-11);
  Screen.Update();
  EXPECT_EQ(gSurfaceBytes, Before);
  Bare->SetX(0);
  Screen.Update();
  EXPECT_EQ(rig::Pixel(9, 9), 0xFFFFFFu);
}

// Pictures and lists draw nothing of their own below their children, so they hold no memory for it.
TEST_F(Element, NoSurfaceIsKeptForAnElementThatDrawsNothing) {
  // White lies underneath, so it shows again once the probe's black is wiped.
  Box(Screen.Layer(), {0, 0, 40, 40});
  Screen.Update();
  const UINT64 Before = gSurfaceBytes;
  auto* Blank = new Probe(Screen.Layer(), {0, 0, 20, 20}, "blank", Log);
  Screen.Update();
  EXPECT_EQ(Blank->GetElement()->GetSurface(), nullptr);
  EXPECT_EQ(gSurfaceBytes, Before);

  Blank->Painter = [](raster::Canvas& Canvas) { Canvas.Fill(raster::kBlack); };
  // The element cannot see that Painter was replaced, so it has to be told to draw again.
  Blank->GetElement()->MarkForRender();
  Screen.Update();
  EXPECT_EQ(rig::Pixel(5, 5), 0u);
  EXPECT_EQ(gSurfaceBytes, Before + 20 * 20 * 4);

  Blank->Painter = nullptr;
  Blank->GetElement()->MarkForRender();
  Screen.Update();
  EXPECT_EQ(rig::Pixel(5, 5), 0xFFFFFFu) << "what it drew before is wiped";
  EXPECT_EQ(gSurfaceBytes, Before);
}

}  // namespace
