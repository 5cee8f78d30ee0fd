// The progress bar that the boot manager may run on the quiet-boot logo.
#pragma once

#include "engine/post/graphics_screen.h"

struct POST_BAR_RECORD {
  SCREEN_RECT Rect;  // its width is a whole number of steps
  UINTN Step = 0;
  UINTN Filled = 0;
  bool Visible = false;  // set once the logo has been drawn
  bool Open = false;
};

extern POST_BAR_RECORD gPostBar;

void DrawProgressBarStep();
