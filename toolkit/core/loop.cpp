#include "toolkit/core/loop.h"

#include "forms/loader/package_changes.h"
#include "platform/tsc_frequency.h"
#include "toolkit/application.h"
#include "toolkit/core/deferred_update.h"
#include "toolkit/input/input_manager.h"

namespace {

struct FRAME_CALLBACK {
  Delegate<> Callback;
  FrameStage Stage = FrameStage::Render;
};

struct PERIODIC_TIMER {
  Delegate<UINT64> Callback;
  unsigned PeriodMs = 0;
  UINT64 LastRunMs = 0;
};

// Drawing may change an element's size, and then the layout has to follow before the picture is right.
constexpr int kMaxRefreshRounds = 4;

FRAME_CALLBACK gFrameCallbacks[10];
PERIODIC_TIMER gPeriodicTimers[20];
bool gFrameRequested[3];
bool gQuitMainLoop = false;
bool* gQuitInnermostModalLoop = nullptr;

template <typename T, size_t kSize>
bool TakeFreeSlot(T (&Slots)[kSize], const T& Entry) {
  for (T& Slot : Slots) {
    if (!Slot.Callback) {
      Slot = Entry;
      return true;
    }
  }
  return false;
}

bool& RequestFlag(FrameStage Stage) {
  return gFrameRequested[static_cast<size_t>(Stage)];
}

// False when the stage was not asked for.
bool RunFrameCallbacks(FrameStage Stage) {
  if (!std::exchange(RequestFlag(Stage), false))
    return false;
  for (const FRAME_CALLBACK& Slot : gFrameCallbacks) {
    if (Slot.Stage == Stage)
      Slot.Callback();
  }
  return true;
}

// A period is booked before its tick runs, because the tick may run a modal loop that comes back here.
void RunPeriodicTimers() {
  const UINT64 Now = NowMilliseconds();
  for (PERIODIC_TIMER& Timer : gPeriodicTimers) {
    while (Timer.Callback && Timer.LastRunMs + Timer.PeriodMs <= Now) {
      Timer.LastRunMs += Timer.PeriodMs;
      Timer.Callback(Timer.LastRunMs);
    }
  }
}

void DrawAndPoll() {
  RunDeferredUpdates();  // a dialog that was built just before its loop is not laid out yet
  RunFrameCallbacks(FrameStage::Render);
  const bool Drawn = RunFrameCallbacks(FrameStage::Compose);
  RunFrameCallbacks(FrameStage::Animate);
  if (Drawn)
    GetInputManager().NoteFrameDrawn();
  GetInputManager().Poll();
  RunPeriodicTimers();
}

void ServePointerDevice() {
  CPointerSource* Source = GetInputManager().GetPointerSource();
  const POINTER_DEVICE_PROTOCOL* Device = Source ? Source->GetDevice() : nullptr;
  if (Device && Device->OnLoopPass)
    Device->OnLoopPass(Source);
}

}  // namespace

void RunMainLoop() {
  gQuitMainLoop = false;
  do {
    DrawAndPoll();
    if (gPendingPageSwitch) {
      ShowPendingPage();
      gPendingPageSwitch = false;
    }
    ProcessPackageNotifications();
    RunDeferredUpdates();
    ServePointerDevice();
  } while (!gQuitMainLoop);
}

void QuitMainLoop() {
  gQuitMainLoop = true;
}

bool IsMainLoopQuitting() {
  return gQuitMainLoop;
}

void RunModalLoop() {
  bool Quit = false;
  bool* const Outer = std::exchange(gQuitInnermostModalLoop, &Quit);
  do {
    RunLoopPass();
  } while (!Quit && !gModalLoopExit);
  gQuitInnermostModalLoop = Outer;
}

void QuitModalLoop() {
  if (gQuitInnermostModalLoop)
    *gQuitInnermostModalLoop = true;
}

bool IsModalLoopRunning() {
  return gQuitInnermostModalLoop != nullptr;
}

void RunLoopPass() {
  DrawAndPoll();
  RunDeferredUpdates();
}

void RefreshScreen() {
  for (int Round = 0; Round < kMaxRefreshRounds; ++Round) {
    RunDeferredUpdates();
    RunFrameCallbacks(FrameStage::Render);
  }
  if (RunFrameCallbacks(FrameStage::Compose))
    GetInputManager().NoteFrameDrawn();
}

bool RegisterFrameCallback(FrameStage Stage, Delegate<> Callback) {
  return TakeFreeSlot(gFrameCallbacks, {Callback, Stage});
}

void RequestFrame(FrameStage Stage) {
  RequestFlag(Stage) = true;
}

bool IsFrameRequested(FrameStage Stage) {
  return RequestFlag(Stage);
}

bool RegisterPeriodicTimer(unsigned PeriodMs, Delegate<UINT64> Tick) {
  return PeriodMs > 0 && TakeFreeSlot(gPeriodicTimers, {Tick, PeriodMs, NowMilliseconds()});
}
