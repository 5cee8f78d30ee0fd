/*
 * Opens a screen with each function key, on the easy page or on the advanced frame, and closes it
 * again with Escape. The test parameter picks the page once, in SetUp, and Mode() names the screen
 * that must be on show between two cases. Each case relies on the one before it having given back
 * the page and its focus.
 */
#include "gsetup/advanced/advanced_frame.h"
#include "gsetup/bridge/view.h"
#include "gsetup/easy/easy_page.h"
#include "tests/host/actions/setup_fixture.h"
#include "toolkit/core/element.h"
#include "toolkit/core/screen.h"
#include "toolkit/input/focus.h"

namespace {

// The parameter says whether the test runs on the easy page.
class EitherMode : public InSetup, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    InSetup::SetUp();
    if (GetParam())
      Press(SCAN_F7);
  }

  static ItemScreen& Mode() { return GetParam() ? gEasyPage : gAdvancedFrame; }

  static int CountVisibleTrees() {
    int Count = 0;
    for (CElement* Tree = GetScreenController().GetPageLayer()->GetFirstChild(); Tree; Tree = Tree->GetNextSibling())
      Count += Tree->GetVisible();
    return Count;
  }
};

TEST_P(EitherMode, AKeyOpensItsScreenWhereItShouldAndEscapeComesBack) {
  const struct {
    UINT16 Key;
    bool InAdvanced;
    bool InEasy;
  } Cases[] = {{SCAN_F1, true, false}, {SCAN_F2, true, false},   {SCAN_F3, true, false},
               {SCAN_F5, true, true},  {SCAN_F6, true, true},    {SCAN_F8, false, true},
               {SCAN_F10, true, true}, {SCAN_F11, false, false}, {SCAN_F12, true, true}};
  const CElement* const Focus = FindFocusElement(FocusQuery::Current);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Key);
    Press(Case.Key);
    // A screen has opened when the page itself is no longer shown. F8, for example, must hide the
    // easy page but leave the advanced frame where it is.
    ASSERT_EQ(!Mode().IsShown(), GetParam() ? Case.InEasy : Case.InAdvanced);
    if (Mode().IsShown())
      continue;

    // Over that screen the other keys open nothing.
    const ITEM_NODE* const Opened = GetShownTree();
    // F7 is tried here although it has no case of its own: it changes the page, which must not
    // happen under an open screen.
    for (const UINT16 Other : {SCAN_F1, SCAN_F2, SCAN_F3, SCAN_F5, SCAN_F6, SCAN_F7, SCAN_F8, SCAN_F10}) {
      Press(Other);
      ASSERT_EQ(GetShownTree(), Opened) << Other;
    }
    Press(SCAN_ESC);
    ASSERT_TRUE(Mode().IsShown());
    // A second visible tree would be a screen that was left behind on the page layer.
    EXPECT_EQ(CountVisibleTrees(), 1);
    EXPECT_EQ(FindFocusElement(FocusQuery::Current), Focus);
  }
}

INSTANTIATE_TEST_SUITE_P(, EitherMode, testing::Bool());

}  // namespace
