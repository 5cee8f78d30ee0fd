#include <numeric>

#include "tests/host/containers/container_fixture.h"
#include "toolkit/containers/layout_container.h"
#include "toolkit/containers/reorder_list_container.h"

namespace {

using testing::ElementsAre;

// Twelve rows, with the ids 100 to 111, one every 50 pixels from 10 on.
class ReorderList : public ContainerTest {
 protected:
  void Build(ListDirection Axis, int RowWidth) {
    List = Add<CReorderListContainer>(
        Page, {{Width, 700}, {Height, 700}, {Direction, Axis}, {ListStart, 10}, {ListSpacing, 10}});
    AddRows(List, 12, RowWidth, 40);
    std::vector<UINT16> Ids(12);
    std::iota(Ids.begin(), Ids.end(), 100);
    List->SetText(ItemValue::Order(Ids));
    List->SetCallback(KeepReport);
    Focus(0);
  }

  std::vector<UINT16> Drop() {
    Screen.ButtonUp();
    return LastOrder();
  }

  static std::vector<UINT16> LastOrder() {
    const std::span<const UINT16> Order = gReports.at(gReports.size() - 1).Value.AsOrder();
    return {Order.begin(), Order.end()};
  }

  CReorderListContainer* List = nullptr;
};

TEST_F(ReorderList, DraggedRowChangesPlacesAndTheFocusOrderFollows) {
  Build(ListDirection::Vertical, 300);
  Screen.ButtonDown(50, 30);
  Screen.DragTo(150, 145, 10);
  Rows[5]->SetState(WidgetState::Normal);  // a refresh in the middle of the drag
  Screen.Update();
  rig::SaveScreenshot("reorder_drag");
  EXPECT_EQ(Row(0)->GetBounds(), (raster::IntRect{0, 125, 300, 165}));
  EXPECT_THAT(Drop(), ElementsAre(101, 102, 100, 103, 104, 105, 106, 107, 108, 109, 110, 111));
  EXPECT_EQ(Row(0)->GetY(), 110);
  EXPECT_EQ(rig::Pixel(1, 110), kFocusColour);
  EXPECT_EQ(FindFocusElement(FocusQuery::Previous), Row(2));
  EXPECT_EQ(Press(SCAN_DOWN), 3);

  Screen.ButtonDown(50, 580);
  Screen.DragTo(50, 0, 30);
  EXPECT_THAT(Drop(), ElementsAre(111, 101, 102, 100, 103, 104, 105, 106, 107, 108, 109, 110));
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

TEST_F(ReorderList, ShortDragSpringsBackAndRemovedRowsAreForgotten) {
  Build(ListDirection::Vertical, 300);
  Screen.ButtonDown(50, 80);
  Screen.DragTo(50, 99, 3);
  EXPECT_EQ(Row(1)->GetY(), 79);
  EXPECT_THAT(Drop(), ElementsAre(100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111));
  EXPECT_EQ(Row(1)->GetY(), 60);

  Screen.ButtonDown(50, 130);
  Screen.DragTo(50, 140);
  for (size_t Index = 2; Index < 12; ++Index)
    List->GetContentElement()->RemoveChild(Row(Index));
  Screen.DragTo(50, 300);
  Screen.ButtonUp();
  Screen.ButtonDown(50, 30);
  Screen.DragTo(50, 600);
  EXPECT_THAT(Drop(), ElementsAre(101, 100));
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

TEST_F(ReorderList, HorizontalListSwapsSidewaysAndHandsOnKeysAtItsEnd) {
  Build(ListDirection::Horizontal, 40);
  Screen.ButtonDown(530, 20);
  Screen.DragTo(590, 200, 4);
  EXPECT_EQ(Row(10)->GetY(), 0);
  EXPECT_THAT(Drop(), ElementsAre(100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 110));
  AddRows(Page, 1, 10, 10);
  Focus(11);
  EXPECT_EQ(Press(SCAN_RIGHT), 10);
  EXPECT_EQ(Press(SCAN_RIGHT), 12);
}

TEST_F(ReorderList, PlusAndMinusMoveTheFocusedRowAsADropWould) {
  Build(ListDirection::Vertical, 300);
  Focus(1);
  Press(0, u'+');
  EXPECT_THAT(LastOrder(), ElementsAre(101, 100, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111));
  const size_t Reports = gReports.size();
  Press(0, u'+');
  EXPECT_EQ(gReports.size(), Reports) << "the first row stays first";
  Press(0, u'-');
  Press(0, u'-');
  EXPECT_THAT(LastOrder(), ElementsAre(100, 102, 101, 103, 104, 105, 106, 107, 108, 109, 110, 111));
  EXPECT_EQ(Row(1)->GetY(), 110);
  EXPECT_EQ(FindFocusElement(FocusQuery::Current), Row(1));
  EXPECT_EQ(Press(SCAN_DOWN), 3);
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

using Tiles = ContainerTest;

TEST_F(Tiles, SwapWhenDraggedAndAreWalkedInTheirNewOrder) {
  auto* Panel = Add<CLayoutContainer>(
      Page, {{Width, 360}, {Height, 300}, {InsetX, 10}, {InsetY, 20}, {SpacingX, 10}, {SpacingY, 5}});
  AddRows(Panel, 4, 100, 100);
  Focus(0);
  EXPECT_EQ(Row(3)->GetBounds(), (raster::IntRect{10, 125, 110, 225}));

  Screen.ButtonDown(280, 50);
  Screen.DragTo(231, 90, 3);
  Screen.ButtonUp();
  EXPECT_EQ(Row(2)->GetBounds(), (raster::IntRect{230, 20, 330, 120}));

  Screen.ButtonDown(280, 50);
  Screen.DragTo(190, 90, 3);
  Screen.ButtonUp();
  EXPECT_EQ(Row(2)->GetBounds(), (raster::IntRect{120, 20, 220, 120}));
  EXPECT_EQ(Row(1)->GetX(), 230);
  EXPECT_EQ(Press(SCAN_RIGHT), 2);
  EXPECT_EQ(Press(SCAN_RIGHT), 1);
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

}  // namespace
