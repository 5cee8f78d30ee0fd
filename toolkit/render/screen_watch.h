// Tells whether anything was drawn on the screen while someone else had the processor, as another driver does when it
// shows a popup or a dialog of its own. For the length of a watch every graphics output and the system table's text
// outputs pass through counting stand-ins; they are the ways a driver draws. A driver that wrote into the frame buffer
// itself would not be seen. Watches nest.
#pragma once

#include "platform/uefi/types.h"

// What to hand to EndScreenWatch. An outermost watch runs BeforeTextOutput, when given, just before the first call to a
// text output goes on, so that the console can be made ready for a screen of text.
UINT64 BeginScreenWatch(void (*BeforeTextOutput)() = nullptr);
// Whether anything may have been drawn since the watch began.
bool EndScreenWatch(UINT64 Began);
