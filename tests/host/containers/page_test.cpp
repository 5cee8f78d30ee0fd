#include "tests/host/containers/container_fixture.h"
#include "toolkit/application.h"
#include "toolkit/containers/horizontal_list_container.h"

namespace {

using Pages = ContainerTest;

TEST_F(Pages, NavigationModeDecidesWhereTheArrowsLead) {
  // Rows 1 and 2 are in a nested page, between rows 0 and 3.
  AddRows(Page, 1, 50, 20);
  auto* Nested = Add<CPageContainer>(Page, {{Width, 100}, {Height, 100}});
  AddRows(Nested, 2, 50, 20);
  AddRows(Page, 1, 50, 20);
  using enum PageNavigation;
  const struct {
    PageNavigation Mode;
    int Up, Down, Left, Right, Tab;  // from row 2; a Tab handed up moves on in the screen
  } Cases[] = {
      {Wrap, 1, 1, 1, 1, 3},         {WrapIfTopLevel, 1, 3, 1, 3, 3}, {Sideways, 2, 2, 1, 3, 1},
      {LeaveByDown, 2, 3, 1, 1, 3},  {LeaveByUp, 0, 2, 1, 1, 3},      {LeaveByUpOrDown, 0, 3, 1, 1, 3},
      {SidewaysOnly, 2, 2, 1, 2, 3},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(static_cast<int>(Case.Mode));
    Nested->ApplyProperties(std::vector<PROPERTY_ITEM>{{Navigation, Case.Mode}});
    const auto FromRowTwo = [&](UINT16 ScanCode, CHAR16 Character = 0) {
      Focus(2);
      return Press(ScanCode, Character);
    };
    EXPECT_EQ(FromRowTwo(SCAN_UP), Case.Up);
    EXPECT_EQ(FromRowTwo(SCAN_DOWN), Case.Down);
    EXPECT_EQ(FromRowTwo(SCAN_LEFT), Case.Left);
    EXPECT_EQ(FromRowTwo(SCAN_RIGHT), Case.Right);
    EXPECT_EQ(FromRowTwo(SCAN_NULL, CHAR_TAB), Case.Tab);
  }
  Focus(3);
  EXPECT_EQ(Press(SCAN_DOWN), 0);
}

TEST_F(Pages, PopupKeepsTheFocusAndSkipsGrayedRows) {
  AddRows(Page, 1, 50, 20);
  AddRows(Add<CAnimatedPageContainer>(Page, {{Width, 100}, {Height, 100}}), 3, 50, 20);
  Rows[1]->SetState(WidgetState::Grayed);
  Focus(3);
  EXPECT_EQ(Press(SCAN_NULL, CHAR_TAB), 2);
  EXPECT_EQ(Press(SCAN_UP), 3);
}

TEST_F(Pages, CallbackGetsUnusedKeysAndTicksAndMayDestroyThePage) {
  Page->SetCallback(KeepReport);
  Page->ApplyProperties(std::vector<PROPERTY_ITEM>{{TimerTicks, 5}});
  Press(SCAN_ESC);
  Screen.Wait(1050ms);
  ASSERT_EQ(gReports.size(), 3u);
  EXPECT_EQ(gReports[0].Code, WidgetEventCode::Cancel);
  EXPECT_EQ(gReports[2].Code, WidgetEventCode::Tick);

  Page->SetCallback([](WidgetItemId, const WIDGET_EVENT&, ItemValue&, CWidget& Sender) {
    Sender.GetElement()->GetParent()->RemoveChild(Sender.GetElement());
  });
  Screen.Wait(200ms);
  Page->StartSlideAnimation();
  Screen.Wait(1s);
  EXPECT_EQ(Screen.Layer()->GetFirstChild(), nullptr);
  EXPECT_TRUE(gTransitionIdle);
}

TEST_F(Pages, SetupPageDrivesItsTabsAndReportsTheFocusedItem) {
  auto* Setup = Add<CQiroSetupPageContainer>(Page, {{Width, 600}, {Height, 400}});
  AddRows(Add<CHorizontalListContainer>(Setup, {{Width, 600}, {Height, 30}}), 3, 100, 30);
  AddRows(Add<CPageContainer>(Setup, {{Y, 40}, {Width, 600}, {Height, 300}}), 1, 100, 30);
  Setup->SetCallback(KeepReport);
  Focus(1);
  Focus(3);
  EXPECT_EQ(Press(SCAN_RIGHT), 2);
  ASSERT_EQ(gReports.size(), 1u);
  EXPECT_EQ(gReports[0].Value.AsItem(), Rows[3]->GetItemId());
}

TEST_F(Pages, OneSlidesInWhileTheOtherFadesOut) {
  const auto AddPanel = [&](raster::Argb Colour) {
    auto* Panel =
        Add<CPageContainer>(Page, {{X, 100}, {Y, 50}, {Width, 400}, {Height, 200}, {BackgroundColour, Colour}});
    AddRows(Panel, 1, 200, 40);
    return Panel;
  };
  CPageContainer* Old = AddPanel(0xFFC00000);
  CPageContainer* New = AddPanel(0xFF00C000);
  Screen.Update();
  Old->StartFadeAnimation();
  New->StartSlideAnimation();
  rig::RunFor(200ms);
  Screen.Update();
  EXPECT_FALSE(gTransitionIdle);
  EXPECT_EQ(New->GetElement()->GetX(), 450);
  EXPECT_EQ(Old->GetElement()->GetAlpha(), 223);
  Screen.Wait(120ms);
  rig::SaveScreenshot("page_switch");
  EXPECT_TRUE(Screen.MatchesFullRepaint());

  // Switching straight back must not leave the page that returns to finish its fade.
  New->StartFadeAnimation();
  Old->StartSlideAnimation();
  Screen.Settle();
  EXPECT_TRUE(gTransitionIdle);
  EXPECT_EQ(rig::Pixel(100, 200), 0xC00000u);
  EXPECT_EQ(rig::Pixel(500, 200), kPageColour);
  EXPECT_FALSE(New->GetElement()->GetVisible());
  EXPECT_EQ(New->GetElement()->GetAlpha(), 255);
}

}  // namespace
