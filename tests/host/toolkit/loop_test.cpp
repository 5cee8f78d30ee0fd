/*
 * Checks what the main loop drives over time: nested dialogs, timers, animations, drags and
 * flings. The rig supplies the clock, so a test moves time on by a chosen amount and then lets
 * Screen.Update or Screen.Wait run the loop's work. RunFor alone passes time without that work,
 * which is how the tests create late timers and frames. Small tolerances allow for the time that
 * the passes themselves take.
 */
#include "toolkit/core/loop.h"

#include <gmock/gmock.h>

#include "platform/tsc_frequency.h"
#include "tests/host/rig/screen.h"
#include "tests/host/toolkit/probe.h"
#include "toolkit/core/timer.h"
#include "toolkit/motion/kinetic_scroller.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class Loop : public testing::Test {
 protected:
  Journal Log;
  rig::Screen Screen;
};

TEST_F(Loop, ClockConvertsWithoutOverflow) {
  EXPECT_EQ(TscToMilliseconds(1'000'000'000), 1000u);
  // The rig's clock has a million ticks to the millisecond. Multiplying by 1000 before dividing
  // would overflow at this value.
  EXPECT_EQ(TscToMilliseconds(UINT64_MAX), 18'446'744'073'709u);
}

TEST_F(Loop, InnerDialogDoesNotEndTheOneUnderIt) {
  auto* Page = new Probe(Screen.Layer(), {0, 0, 10, 10}, "page", Log);
  SetDefaultKeyElement(Page->GetElement());
  int Depth = 0;
  Page->Reaction = [&](const std::string&) {
    // Escape ends the innermost loop, and the main loop only when no dialog is open. Another key
    // opens a dialog inside the current one, so two returns give a depth of 2.
    if (Page->LastKey == KeyAction::Escape)
      return Depth > 0 ? QuitModalLoop() : QuitMainLoop();
    ++Depth;
    RunModalLoop();
    --Depth;
  };
  rig::Start(RunMainLoop);
  rig::Type(u"\r\r");
  for (const int Expected : {2, 1, 0}) {
    EXPECT_EQ(Depth, Expected);
    EXPECT_FALSE(rig::Finished());
    rig::PressKey(SCAN_ESC);
  }
  EXPECT_TRUE(rig::Finished());

  // The exit flag is already up, so the loop must return by itself; if it waited for input the
  // test would hang.
  gModalLoopExit = true;
  RunModalLoop();
}

TEST_F(Loop, TimersCatchUpAndKeepTheirPhase) {
  int Fast = 0;
  int Late = 0;
  CTimer FastTimer;
  CTimer LateTimer;
  FastTimer.Start(1, [&Fast] { ++Fast; });
  rig::RunFor(350ms);
  LateTimer.Start(2, [&Late] { ++Late; });
  Screen.Update();
  // The calls due at 100, 200 and 300 ms are all made up for in one update.
  EXPECT_EQ(Fast, 3);
  EXPECT_EQ(Late, 0);
  Screen.Wait(160ms);
  EXPECT_EQ(Fast, 5);
  // Late started at 350 ms, but the counts fit calls at 500, 700 and 900 ms, on the same 100 ms
  // steps as Fast.
  EXPECT_EQ(Late, 1);
  FastTimer.Stop();
  Screen.Wait(400ms);
  EXPECT_EQ(Fast, 5);
  EXPECT_EQ(Late, 3);
}

TEST_F(Loop, AnimationPausesReversesAndFallsIdle) {
  double Progress = -1;
  CAnimation Animation(200);
  Animation.KeyTimesMs[1] = 150;
  Animation.AutoReverse = true;
  Animation.OnStep = [&Progress](double Value) { Progress = Value; };
  Animation.OnKeyPoint = [this](unsigned Index) { Log.push_back("key " + std::to_string(Index)); };
  Animation.OnFinished = [this] { Log.push_back("finished"); };
  Animation.OnRepeated = [this] { Log.push_back("repeated"); };
  const auto After = [&](rig::Duration Time) {
    rig::RunFor(Time);
    Screen.Update();
    return Progress;
  };

  Animation.Start();
  EXPECT_EQ(After(100ms), 0.5);
  Animation.Stop();
  EXPECT_EQ(After(300ms), 0.5);
  Animation.Resume();
  // The pause does not count: 100 + 60 of 200 ms is 0.8. Another 60 would pass the end and stops
  // at 1.0, and 50 ms of the way back give 0.75.
  EXPECT_NEAR(After(60ms), 0.8, 0.02);
  EXPECT_EQ(After(60ms), 1.0);
  EXPECT_NEAR(After(50ms), 0.75, 0.02);
  Animation.AutoReverse = false;
  EXPECT_EQ(After(200ms), 0.0);
  EXPECT_THAT(Log, ElementsAre("key 1", "finished", "repeated", "finished"));
  // A finished animation must stop asking for frames, or the loop could never fall idle.
  EXPECT_FALSE(IsFrameRequested(FrameStage::Animate));
}

TEST_F(Loop, AnimationMayBeDestroyedByItsOwnStep) {
  auto Animation = std::make_unique<CAnimation>(0);
  Animation->OnStep = [&Animation](double) { Animation.reset(); };
  Animation->Start();
  Screen.Settle();
  EXPECT_EQ(Animation, nullptr);
}

TEST_F(Loop, DragsRespectTheirLimitsEvenAtMinusOne) {
  CElement* Box = Screen.AddBox(Screen.Layer(), {100, 100, 150, 150}, raster::kWhite);
  CDragTracker Tracker(Box);
  CDragResizer Resizer(Box, DragAxes::Horizontal);
  // A limit of -1 must work as a real position and not be taken for no limit.
  Tracker.XLimits.Minimum = -1;
  Resizer.XLimits.Minimum = 20;
  Screen.ButtonDown(120, 120);
  Tracker.Start();
  Resizer.Start();
  Screen.DragTo(110, 130);
  // The pointer went 10 left and 10 down. The tracker moves the box by both, and the resizer takes
  // 10 off its width.
  EXPECT_EQ(Box->GetBounds(), (raster::IntRect{90, 110, 130, 160}));
  Screen.DragTo(0, 0);
  // A full 120 to the left would put the box at -20 with a negative width, so it stops at -1 and
  // 20 wide. Y has no limit and reaches -20.
  EXPECT_EQ(Box->GetBounds(), (raster::IntRect{-1, -20, 19, 30}));
}

TEST_F(Loop, FlingGlidesAsFarAsItsSpeedCarriesIt) {
  // A pass takes one millisecond of the rig's time, so that each step takes ten.
  const struct {
    int StepPixels;
    int Steps;
    int SnapStep;
    // Four times the speed glides sixteen times as far, 2800 against 175. With a snap step of 50
    // the end at 217 becomes 200. Four steps are too short a drag to glide, and one pixel a step
    // is too slow.
    int End;
  } Cases[] = {{7, 6, 0, 42 + 175}, {28, 6, 0, 168 + 2800}, {7, 6, 50, 200}, {7, 4, 0, 28}, {1, 10, 0, 10}};
  for (const auto& Case : Cases) {
    CElement* Box = Screen.AddBox(Screen.Layer(), {0, 0, 10, 10}, raster::kWhite);
    CKineticScroller Scroller(Box, DragAxes::Horizontal);
    Scroller.SnapStepX = Case.SnapStep;
    Screen.ButtonDown(0, 0);
    Scroller.Start();
    Screen.DragTo(Case.StepPixels * Case.Steps, 5, Case.Steps, 9ms);
    Scroller.Fling();
    Screen.Settle();
    EXPECT_NEAR(Box->GetX(), Case.End, 2);
    EXPECT_EQ(Box->GetY(), 0);
  }
}

}  // namespace
