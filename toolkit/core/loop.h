// The polling loop that drives the toolkit. A pass renders, composes and animates when asked to, reads one key and the
// pointer, and runs the timers and the deferred updates. Nothing in it blocks.
#pragma once

#include "platform/uefi/types.h"
#include "toolkit/core/delegate.h"

// While set, RunModalLoop returns after one pass.
inline bool gModalLoopExit = false;

// Runs until QuitMainLoop. Only this loop switches pages and applies the forms browser's package changes.
void RunMainLoop();
void QuitMainLoop();
bool IsMainLoopQuitting();

// Runs inside a handler until QuitModalLoop, which ends the innermost modal loop only.
void RunModalLoop();
void QuitModalLoop();
// True inside a handler that waits in a modal loop, such as a message box.
bool IsModalLoopRunning();

// One pass of the modal loop.
void RunLoopPass();

// Brings the screen up to date without reading input or running timers.
void RefreshScreen();

// The stages of a frame, in the order in which a pass runs them.
enum class FrameStage { Render, Compose, Animate };

// False when all ten slots are taken. A callback stays registered for good.
bool RegisterFrameCallback(FrameStage Stage, Delegate<> Callback);
// Has the stage's callbacks run once, the next time that a pass reaches the stage.
void RequestFrame(FrameStage Stage);
bool IsFrameRequested(FrameStage Stage);

// Calls Tick once for each period that passes, with the time at which it was due, and catches up when it is late.
// False when all twenty slots are taken.
bool RegisterPeriodicTimer(unsigned PeriodMs, Delegate<UINT64> Tick);
