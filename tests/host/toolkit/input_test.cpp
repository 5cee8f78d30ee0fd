/*
 * Checks which element hears of pointer, wheel and key input, in which order, and what happens
 * when a handler destroys the tree. Probes write every notice they get into Log, the tests play
 * input through Screen, and Take hands over the journal so far and empties it for the next step.
 * The probes' order of construction is their order in the focus list, which the key and focus
 * tests rely on.
 */
#include <gmock/gmock.h>

#include "board/console/key_code.h"
#include "tests/host/rig/screen.h"
#include "tests/host/toolkit/probe.h"
#include "toolkit/core/timer.h"
#include "toolkit/motion/drag.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class Input : public testing::Test {
 protected:
  Input() { Build(); }

  // Also called in the middle of a test, after the old tree was removed, since the three pointers
  // then lead nowhere.
  void Build() {
    Page = new Probe(Screen.Layer(), {0, 0, 400, 400}, "page", Log);
    A = new Probe(Page->GetElement(), {10, 10, 110, 110}, "a", Log);
    B = new Probe(Page->GetElement(), {200, 10, 300, 110}, "b", Log);
  }
  Journal Take() { return std::exchange(Log, {}); }

  Journal Log;
  rig::Screen Screen;
  Probe* Page;
  Probe* A;
  Probe* B;
};

TEST_F(Input, ClickMovesTheFocusBeforeItIsDelivered) {
  SetFocusElement(A->GetElement());
  Screen.MoveTo(20, 20);
  Screen.Click(230, 50);
  // The blur and the focus come between the release and the click, so a click handler already
  // finds its element focused.
  EXPECT_THAT(Take(), ElementsAre("a focus", "a hover", "a leave", "b hover", "b down", "a elsewhere", "b up", "a blur",
                                  "b focus", "b click", "b hover"));
  // Event positions are relative to the element: B lies at (200, 10), so (230, 50) arrives as (30,
  // 40).
  EXPECT_EQ(B->LastEvent.X, 30);
  EXPECT_EQ(B->LastEvent.Y, 40);
}

TEST_F(Input, OnlyAReleaseNearAnUnmovedPressClicks) {
  const struct {
    bool Moves;
    // Twenty pixels from the press at 15 still click, 21 do not. A drag of one pixel spoils the
    // click even when the pointer comes back to where it started.
    int ReleaseX;
    bool Clicks;
  } Cases[] = {{false, 35, true}, {false, 36, false}, {true, 15, false}};
  for (const auto& Case : Cases) {
    Screen.ButtonDown(15, 15);  // near the screen's corner, where "no press" must not look like a position
    if (Case.Moves)
      Screen.DragTo(16, 15);
    // This move reports no button held, so it is also the release.
    Screen.MoveTo(Case.ReleaseX, 15);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "a click"), Case.Clicks) << Case.ReleaseX;
    Take();
  }
}

TEST_F(Input, AnotherButtonOrACancelReleasesThePress) {
  Screen.ButtonDown(20, 20);
  Screen.DragTo(21, 20);
  Take();
  Screen.Report({.X = 21, .Y = 20, .Other = true});
  EXPECT_THAT(Take(), ElementsAre("a other", "a up"));

  Screen.ButtonDown(20, 20);
  Take();
  // The pointer is over B by now, but the release belongs to A, where the press began, and no
  // click follows.
  Screen.Report({.X = 220, .Y = 20, .Right = true});
  EXPECT_THAT(Take(), ElementsAre("a up"));

  CDragTracker Tracker(A->GetElement());
  Screen.ButtonDown(12, 12);
  Tracker.Start();
  Take();
  CancelPointerPress();
  EXPECT_THAT(Take(), ElementsAre("a up"));
  // The cancel has ended the drag too, so A keeps its place.
  Screen.DragTo(50, 50);
  EXPECT_EQ(A->GetElement()->GetX(), 10);
}

TEST_F(Input, KeysClimbFromTheFocusOrGoToTheDefaultElement) {
  SetDefaultKeyElement(Page->GetElement());
  Screen.Press(SCAN_DOWN);
  EXPECT_THAT(Take(), ElementsAre("page key"));

  SetFocusElement(A->GetElement());
  A->GetElement()->SetForwardKeysToNext(true);
  Screen.Press(SCAN_DOWN);
  // B refuses the first key, which then climbs to the page. Once B takes keys, the second one
  // stops there.
  B->TakesKeys = true;
  Screen.Press(SCAN_DOWN);
  EXPECT_THAT(Take(), ElementsAre("a focus", "b key", "page key", "b key"));

  // B is the last in the focus list, so there is nothing to forward to.
  SetFocusElement(B->GetElement());
  B->GetElement()->SetForwardKeysToNext(true);
  Take();
  Screen.Press(SCAN_DOWN);
  EXPECT_THAT(Take(), ElementsAre());
}

TEST_F(Input, WheelIsAnArrowKeyWhateverWasHeldBefore) {
  SetFocusElement(A->GetElement());
  // Control is held during this key and must not colour the wheel steps that follow.
  Screen.Press(SCAN_NULL, u'x', EFI_SHIFT_STATE_VALID | EFI_LEFT_CONTROL_PRESSED);
  Screen.Wheel(1);
  EXPECT_EQ(A->LastKey, KeyAction::Up);
  Screen.Wheel(-1);
  EXPECT_EQ(A->LastKey, KeyAction::Down);
}

TEST(KeyCodeInput, QueuedRepeatsAreDropped) {
  board::StartKeyCode();
  rig::Screen Screen;
  Journal Log;
  auto* Page = new Probe(Screen.Layer(), {0, 0, 10, 10}, "page", Log);
  SetDefaultKeyElement(Page->GetElement());
  // Two keys wait at the same moment, and just the first one arrives.
  rig::QueueKey(SCAN_UP);
  rig::QueueKey(SCAN_DOWN);
  Screen.Wait(50ms);
  EXPECT_THAT(Log, ElementsAre("page key"));
  EXPECT_EQ(Page->LastKey, KeyAction::Up);
}

TEST_F(Input, FocusListKeepsItsOrderThroughEdits) {
  std::vector<CElement*> Run;
  for (int Count = 0; Count < 30; ++Count)
    Run.push_back(new CElement(Page->GetElement()));
  const auto Walk = [] {
    std::vector<CElement*> Order;
    // Next counts from the current focus, so the walk must move the focus as it goes. It ends on
    // the last element.
    for (CElement* Next = FindFocusElement(FocusQuery::FirstEnabled); Next; Next = FindFocusElement(FocusQuery::Next)) {
      SetFocusElement(Next);
      Order.push_back(Next);
    }
    return Order;
  };
  // Adding the page again as disabled takes it out of the walk but not out of the list: 30 new
  // elements with A and B make 32, while FirstAdded still finds the page.
  AddFocusElement(Page->GetElement(), false);
  InsertFocusElements(B->GetElement(), Run);
  EXPECT_EQ(Walk().size(), 32u);
  EXPECT_EQ(FindFocusElement(FocusQuery::FirstAdded), Page->GetElement());
  EXPECT_EQ(FindFocusElement(FocusQuery::Previous), Run[28]);

  // The focus was on Run[29], which goes with the rest, so there is no current element.
  RemoveFocusElements(std::span(Run).subspan(2));
  EXPECT_EQ(FindFocusElement(FocusQuery::Current), nullptr);
  RelinkFocusGroup(std::vector{Run[1], A->GetElement(), Run[0]});
  EXPECT_THAT(Walk(), ElementsAre(Run[1], A->GetElement(), Run[0], B->GetElement()));

  Page->GetElement()->RemoveChild(B->GetElement());
  EXPECT_EQ(FindFocusElement(FocusQuery::LastAdded), Run[0]);
  // B had the focus and left the list with its removal from the tree, so the first enabled element
  // takes over.
  EnsureFocus();
  EXPECT_EQ(FindFocusElement(FocusQuery::Current), Run[1]);
}

// The sanitizers are the judge here.
TEST_F(Input, AnyHandlerMayDestroyTheTreeThatItRunsIn) {
  for (const std::string Fatal : {"hover", "leave", "down", "drag", "up", "elsewhere", "click", "other", "focus",
                                  "blur", "key", "timer", "event"}) {
    const Weak<CElement> Tree = Page->GetElement();
    const Weak<CElement> First = A->GetElement();
    // Page has no reaction; the notices that reach A or B are what brings the tree down.
    A->Reaction = B->Reaction = [&](const std::string& Notice) {
      if (Notice == Fatal)
        Screen.Layer()->RemoveChild(Tree);
    };
    CElementTimer Timer;
    Timer.Start(First, 1);
    CDragTracker Tracker(B->GetElement());
    SetDefaultKeyElement(Tree);
    gLastFocusedElement = First;

    // From here on the tree may vanish at any line, so elements are reached through the weak
    // references and not through Page, A or B.
    SetFocusElement(First);
    Screen.MoveTo(20, 20);
    Screen.Click(220, 20);
    Screen.ButtonDown(220, 20);
    Tracker.Start();
    Screen.DragTo(230, 30, 2);
    Screen.ButtonUp();
    Screen.Report({.X = 20, .Y = 20, .Other = true});
    Screen.Press(SCAN_DOWN);
    Screen.Layer()->BroadcastEvent(EventId::ExpandAll);
    // Long enough for the timer, which ticks every 100 ms.
    Screen.Wait(250ms);

    // A tree that is still there means the notice never arrived and the case tested nothing.
    ASSERT_EQ(Tree, nullptr) << Fatal;
    EXPECT_EQ(gLastFocusedElement, nullptr);
    EXPECT_EQ(FindFocusElement(FocusQuery::FirstAdded), nullptr);
    Build();
  }
}

}  // namespace
