// The builder, the bridge and the stack of trees, on small screens of the test's own.
#include <gmock/gmock.h>

#include "gsetup/bridge/view.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/theme.h"
#include "tests/host/rig/screen.h"
#include "toolkit/widgets/widget.h"

namespace {

// Builds a small page and a popup from constant tables and checks how the trees are styled,
// searched, focused, stacked and taken apart. The screens and the list of presses are globals
// because the tables hold plain functions as handlers, which have no fixture to reach. A button
// adds its argument to the list and the popup's handler adds 0, so the list shows which handlers
// ran and in what order. SetUp builds and shows the page; TearDown destroys all trees, since the
// globals outlive each test.
ItemScreen gPage;
ItemScreen gPopup;
std::vector<UINTN> gPressed;

void Press(ITEM_NODE& Button) {
  gPressed.push_back(Button.Definition.Data.Argument);
}

// Declared ahead because the popup's table names this handler, while its body needs the finished
// layout.
void RebuildPopup();

struct PageLayout : ScreenLayout {
  enum : NodeId { Root = 1, First, Panel, Second, Third };

  // Second carries the key of First, so the one style entry for First applies to both buttons,
  // each placed within its own parent.
  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = Page},
      {.Id = First, .Parent = Root, .Kind = Button, .Handler = Press, .Argument = 1},
      {.Id = Panel, .Parent = Root, .Kind = Page},
      {.Id = Second, .Parent = Panel, .Kind = Button, .Key = First, .Handler = Press, .Argument = 2},
      {.Id = Third, .Parent = Root, .Kind = Button, .Handler = Press, .Argument = 3},
  };
  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen, kScreen},
      {First, {-10, 100, 101}, kButton},
      {Panel, {200, 0, 200, 200}},
      {Third, {500, 100}, kButton},
  };
};

struct PopupLayout : ScreenLayout {
  enum : NodeId { Root = 1, Again };

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = PopupRoot},
      {.Id = Again, .Parent = Root, .Kind = Button, .Handler = RebuildPopup},
  };
  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {{Root, kFullScreen}, {Again, {400, 400}, kButton}};
};

void RebuildPopup() {
  gPressed.push_back(0);
  // When the button calls this, the build replaces the tree that holds that very button, so
  // nothing may use the old node afterwards.
  gPopup.Build<PopupLayout>();
  gPopup.Show();
}

class ItemTree : public testing::Test {
 protected:
  void SetUp() override {
    gPressed.clear();
    gPage.Build<PageLayout>();
    gPage.ShowAsMain();
  }
  void TearDown() override {
    ItemScreen::DestroyAll();
    ResetView();
  }

  // Needs a shown tree with a focused node, as both results are used without a check.
  static NodeId Focused() { return FindFocusedNode(*GetShownTree())->Id; }

  rig::Screen Screen;
};

TEST_F(ItemTree, StylesScaleToTheScreenAndTruncate) {
  rig::SetDisplayModes({{1280, 1024}});
  // The page from SetUp was laid out for the earlier mode. It is dropped, the controller opens the
  // new mode, and SetUp builds the page again at that size.
  gPage.Destroy();
  GetScreenController().Open(*LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>());
  SetUp();
  // The scale is 1.25 across and 4/3 down: -10 gives -12.5 and becomes -12, 100 gives 133.3 and
  // becomes 133, 101 gives 126.25 and becomes 126. Truncation goes towards zero.
  EXPECT_EQ(gPage[PageLayout::First].Element->GetBounds(), raster::IntRect::FromSize(-12, 133, 126, 46));
}

TEST_F(ItemTree, ATemplateRestylesOnlyTheKeysItNames) {
  ITEM_NODE& Root = *gPage.Root();
  ITEM_NODE& First = gPage[PageLayout::First];
  // Two nodes have this key and the search returns the first in tree order. Started at the panel
  // it finds Second, and it leaves out the node it starts from.
  EXPECT_EQ(FindNodeByKey(Root, PageLayout::First), &First);
  EXPECT_EQ(FindNodeByKey(gPage[PageLayout::Panel], PageLayout::First), &gPage[PageLayout::Second]);
  EXPECT_EQ(FindNodeByKey(Root, PageLayout::Root), nullptr);

  const std::vector<PROPERTY_ITEM> Before = First.Properties;
  // An entry with nothing but a key clears the properties of Third, while First, which the
  // template does not name, keeps its own.
  constexpr STYLE_TEMPLATE_ENTRY kRestyle[] = {{PageLayout::Third}};
  ApplyStyleTemplate(Root, kRestyle);
  EXPECT_EQ(First.Properties.size(), Before.size());
  EXPECT_EQ(First.Dirty, DirtyLevel::Data);
  EXPECT_TRUE(gPage[PageLayout::Third].Properties.empty());
}

TEST_F(ItemTree, HiddenSubtreeTakesNoFocusUntilItShows) {
  gPage[PageLayout::Panel].SetState(ItemState::Hidden);
  gPage.Show();
  // Second lies between First and Third, at about 190 across against 500, so focus would stop
  // there if the hidden panel did not hold it back.
  Screen.Press(SCAN_RIGHT);
  EXPECT_EQ(Focused(), PageLayout::Third);

  gPage[PageLayout::Panel].SetState(ItemState::Normal);
  gPage.Show(PageLayout::Second);
  Screen.Type(u"\r");
  EXPECT_THAT(gPressed, testing::ElementsAre(2));
}

TEST_F(ItemTree, PopupThatRebuildsItselfClosesBackToTheOldFocus) {
  gPage.Show(PageLayout::Third);
  Screen.Update();
  const std::vector<UINT32> Before = rig::DisplayPixels();
  RebuildPopup();
  Screen.Type(u"\r");
  // The element is looked up after the rebuild by Enter, as the one from before is gone.
  Screen.Click(gPopup[PopupLayout::Again].Element);
  EXPECT_THAT(gPressed, testing::ElementsAre(0, 0, 0));

  Screen.MoveTo(0, 0);
  // One Escape is enough although the popup was shown three times: showing it again does not stack
  // it a second time.
  Screen.Press(SCAN_ESC);
  EXPECT_TRUE(gPage.IsShown());
  EXPECT_EQ(Focused(), PageLayout::Third);
  EXPECT_TRUE(rig::DisplayPixels() == Before);
}

TEST_F(ItemTree, RemovedNodeTakesItsWidgetAndItsWeakReferencesWithIt) {
  const WeakNode Second = gPage.Find(PageLayout::Second);
  const Weak<CElement> Element = Second->Element;
  gPage.Remove(PageLayout::Panel);
  // Removing an id that is no longer in the tree does nothing, so First and Third remain.
  gPage.Remove(PageLayout::Panel);
  EXPECT_EQ(Second, nullptr);
  EXPECT_EQ(Element, nullptr);
  EXPECT_EQ(gPage.Root()->Children.size(), 2U);
}

}  // namespace
