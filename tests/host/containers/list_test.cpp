#include "tests/host/containers/container_fixture.h"
#include "toolkit/containers/animated_list_container.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/setting_row_container.h"
#include "toolkit/containers/vertical_list_container.h"

namespace {

// Ten rows of 36 pixels, 4 apart, make 396 pixels of content behind a view of 100.
class VerticalList : public ContainerTest {
 protected:
  static constexpr int kTop = 300;
  static constexpr int kEnd = -296;

  VerticalList() {
    List = Add<CVerticalListContainer>(Page, {{X, 100}, {Y, kTop}, {Width, 300}, {Height, 100}, {ListSpacing, 4}});
    AddRows(List, 10, 280, 36);
    Focus(0);
    Screen.Update();
  }

  int Scroll() const { return List->GetContentElement()->GetY(); }

  // The thumb's top and length as the display shows them.
  std::pair<int, int> Thumb() const {
    std::pair<int, int> Found;
    for (int Line = 99; Line >= 0; --Line) {
      if (rig::Pixel(391, kTop + Line) == 0xFFFFFF)
        Found = {Line, Found.second + 1};
    }
    return Found;
  }

  CVerticalListContainer* List;
};

TEST_F(VerticalList, KeysAndWheelKeepTheFocusInViewAndStopAtTheLimits) {
  EXPECT_EQ(Thumb(), std::pair(0, 26));
  EXPECT_EQ(Press(SCAN_DOWN), 1);
  EXPECT_EQ(Scroll(), 0);
  Screen.Wheel(-4);
  Screen.Settle();
  EXPECT_EQ(Focused(), 5);
  EXPECT_EQ(Scroll(), -140);
  EXPECT_EQ(Thumb(), std::pair(35, 26));
  EXPECT_EQ(rig::Pixel(101, kTop + 95), kFocusColour);
  EXPECT_EQ(rig::Pixel(101, kTop + 101), kPageColour);
  rig::SaveScreenshot("vertical_list");

  for (const UINT16 Key : {SCAN_END, SCAN_DOWN, SCAN_PAGE_DOWN}) {
    EXPECT_EQ(Press(Key), 9);
    EXPECT_EQ(Scroll(), kEnd);
  }
  EXPECT_EQ(Thumb(), std::pair(74, 26));
  for (const UINT16 Key : {SCAN_HOME, SCAN_UP, SCAN_PAGE_UP}) {
    EXPECT_EQ(Press(Key), 0);
    EXPECT_EQ(Scroll(), 0);
  }
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

TEST_F(VerticalList, PageKeysBringTheCutRowIntoView) {
  EXPECT_EQ(Press(SCAN_PAGE_DOWN), 3);
  EXPECT_EQ(Row(2)->GetAbsY(), kTop);
  Press(SCAN_END);
  EXPECT_EQ(Press(SCAN_PAGE_UP), 6);
  EXPECT_EQ(Row(7)->GetBounds().Bottom, kTop + 100);
}

TEST_F(VerticalList, PageKeysNearAnEndGoToItsRowAndStopThere) {
  const struct {
    std::vector<UINT16> Before;
    UINT16 Key;
    int Focused;
  } Cases[] = {
      {{SCAN_END, SCAN_UP, SCAN_UP}, SCAN_PAGE_DOWN, 9},                                 // the view cannot move
      {{SCAN_HOME, SCAN_PAGE_DOWN, SCAN_PAGE_DOWN, SCAN_PAGE_DOWN}, SCAN_PAGE_DOWN, 9},  // it moves less than a page
      {{SCAN_END, SCAN_PAGE_DOWN}, SCAN_PAGE_DOWN, 9},
      {{SCAN_HOME, SCAN_DOWN, SCAN_DOWN}, SCAN_PAGE_UP, 0},
      {{SCAN_END, SCAN_PAGE_UP, SCAN_PAGE_UP, SCAN_PAGE_UP}, SCAN_PAGE_UP, 0},
  };
  for (const auto& Case : Cases) {
    for (const UINT16 Key : Case.Before)
      Press(Key);
    const int Before = Focused();
    EXPECT_EQ(Press(Case.Key), Case.Focused) << "from row " << Before;
  }
}

TEST_F(VerticalList, AKeyThatDoesNotScrollRepaintsOnlyTwoRows) {
  rig::TakeWrittenPixelCount();
  Press(SCAN_DOWN);
  EXPECT_EQ(rig::TakeWrittenPixelCount(), 2u * 280 * 36);
}

TEST_F(VerticalList, ContentIsDraggedAndFlungWithinItsLimits) {
  Screen.ButtonDown(200, kTop + 90);
  Screen.DragTo(230, kTop + 200);
  EXPECT_EQ(Scroll(), 0);
  Screen.DragTo(230, kTop + 40);
  Screen.ButtonUp();
  Screen.Settle();
  EXPECT_EQ(Scroll(), -50);
  EXPECT_EQ(List->GetContentElement()->GetX(), 0);
  EXPECT_EQ(Focused(), 0);

  Screen.ButtonDown(200, kTop + 90);
  Screen.DragTo(200, kTop, 6, 9ms);
  Screen.ButtonUp();
  EXPECT_EQ(Scroll(), -140);
  Screen.Wait(50ms);
  EXPECT_THAT(Scroll(), testing::AllOf(testing::Lt(-140), testing::Gt(kEnd)));
  Screen.Settle();
  EXPECT_EQ(Scroll(), kEnd);
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

TEST_F(VerticalList, ShrinkingPullsTheContentBackAndDropsTheThumb) {
  Press(SCAN_END);
  for (size_t Index = 1; Index < 9; ++Index) {
    if (Index % 2)
      Rows[Index]->SetState(WidgetState::Hidden);
    else
      List->GetContentElement()->RemoveChild(Row(Index));
  }
  Screen.Update();
  EXPECT_EQ(Row(9)->GetAbsY(), kTop + 40);
  EXPECT_EQ(Thumb().second, 0);
  Screen.ButtonDown(200, kTop + 10);
  Screen.DragTo(200, kTop + 60);
  EXPECT_EQ(Scroll(), 0);
  EXPECT_EQ(Press(SCAN_UP), 0);
}

TEST_F(VerticalList, RestoredFocusIsShownAtOnce) {
  Focus(7);
  Row(7)->PostEventToAncestor(EventId::ScrollFocusIntoView);
  EXPECT_EQ(Row(7)->GetBounds().Bottom, kTop + 96);
}

TEST_F(VerticalList, EndOfferedByThePageReachesTheListOnce) {
  Rows[0]->TakesKeys = false;
  AddRows(Page, 1, 100, 30);
  Rows[10]->TakesKeys = false;
  Focus(10);
  EXPECT_EQ(Press(SCAN_END), 10);
  Page->GetElement()->RemoveChild(Row(10));
  EXPECT_EQ(Press(SCAN_END), 9);
  EXPECT_EQ(Scroll(), kEnd);
}

using Lists = ContainerTest;

TEST_F(Lists, SettingRowsFitTheirPartsLightUpAndKeepTheirPlaceWhenRaised) {
  auto* List = Add<CVerticalListContainer>(Page, {{Width, 400}, {Height, 300}});
  std::vector<CSettingRowContainer*> Settings;
  for (const int Parts : {2, 3, 1}) {
    Settings.push_back(Add<CSettingRowContainer>(List, {{Width, 380},
                                                        {AutoSizeHeight, true},
                                                        {InsetX, 20},
                                                        {InsetY, 6},
                                                        {SpacingX, 10},
                                                        {SpacingY, 2},
                                                        {PartMode, RowPartMode::Arrows},
                                                        {FocusedBackground, 0xFF004060},
                                                        {HoverBackground, 0xFF303030}}));
    AddRows(Settings.back(), Parts, 150, 24);
  }
  Settings[1]->SetCallback(KeepReport);
  Focus(0);
  EXPECT_EQ(Settings[2]->GetElement()->GetY(), 36 + 62);
  EXPECT_EQ(Press(SCAN_DOWN), 2);
  EXPECT_EQ(Press(SCAN_LEFT), 4);
  Screen.MoveTo(30, 110);
  rig::SaveScreenshot("setting_rows");
  EXPECT_EQ(rig::Pixel(5, 18), kPageColour);
  EXPECT_EQ(rig::Pixel(5, 60), 0x004060u);
  EXPECT_EQ(rig::Pixel(5, 110), 0x303030u);
  ASSERT_EQ(gReports.size(), 3u);
  EXPECT_EQ(gReports[1].Value.AsNumber(), kRowFocusLost);

  Settings[1]->GetElement()->RaiseSelf();
  Settings[0]->SetState(WidgetState::Normal);
  EXPECT_EQ(Settings[1]->GetElement()->GetY(), 36);
  Row(4)->PostEventToAncestor(EventId::PopupClosed);
  EXPECT_EQ(Press(SCAN_DOWN), 5);
  EXPECT_EQ(Press(SCAN_UP), 4);
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

TEST_F(Lists, TabBarScrollsWrapsAndActivates) {
  auto* Bar = Add<CHorizontalListContainer>(Page, {{Width, 250}, {Height, 30}, {ActivateOnMove, true}});
  AddRows(Bar, 5, 100, 30);
  Focus(0);
  EXPECT_EQ(Press(SCAN_LEFT), 4);
  EXPECT_EQ(Rows[4]->Activations, 1);
  EXPECT_EQ(rig::Pixel(249, 1), kFocusColour);
  EXPECT_EQ(Press(SCAN_RIGHT), 0);
  EXPECT_EQ(Row(0)->GetAbsX(), 0);

  Bar->ApplyProperties(std::vector<PROPERTY_ITEM>{{NoWrap, true}});
  AddRows(Page, 1, 100, 30);
  Focus(4);
  EXPECT_EQ(Press(SCAN_RIGHT), 4);
  Focus(0);
  EXPECT_EQ(Press(SCAN_LEFT), 5);
}

TEST_F(Lists, SidePanelOpensFromItsCornerEveryTime) {
  auto* Panel =
      Add<CAnimatedListContainer>(Page, {{X, 824}, {Width, 200}, {Height, 300}, {Direction, ListDirection::Vertical}});
  AddRows(Panel, 2, 200, 30);
  for (int Time = 0; Time < 2; ++Time) {
    Screen.MoveTo(1003, 10);
    EXPECT_FALSE(Panel->IsOpen());
    Screen.MoveTo(1004, 10);
    Screen.Settle();
    EXPECT_EQ(rig::Pixel(825, 31), kRowColour);
    Focus(0);
    EXPECT_EQ(Press(SCAN_DOWN), 1);
    Focus(0);

    Screen.MoveTo(900, 200);
    Screen.MoveTo(900, 400);
    EXPECT_TRUE(Panel->IsOpen());
    Screen.MoveTo(900, 200);
    Screen.MoveTo(800, 200);
    Screen.Settle();
    EXPECT_EQ(rig::Pixel(825, 31), kPageColour);
    EXPECT_EQ(FindFocusElement(FocusQuery::FirstEnabled), nullptr);
  }
}

}  // namespace
