// The console's graphics screen as a whole. Without graphics output these do nothing.
#pragma once

#include "engine/image/blt_image.h"

using BLT_PIXEL = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

struct SCREEN_RECT {
  UINTN X = 0;
  UINTN Y = 0;
  UINTN Width = 0;
  UINTN Height = 0;

  bool operator==(const SCREEN_RECT&) const = default;
};

// Sets gGraphicsOutput, provided that a real device stands behind the console.
void FindConsoleGraphicsOutput();
// 0 x 0 without graphics output.
IMAGE_SIZE GetGopResolution();
// On such a screen the console's font is too small to read.
bool IsUltraHighResolution();
// Sets the mode whose resolution is nearest; of two equally near, the later.
void SetGopModeForResolution(IMAGE_SIZE Wanted);
// The same for a picture, but only when that mode holds it: a picture that it would not hold is not drawn, and the
// screen stays as it was.
void SetGopModeToHold(IMAGE_SIZE Picture);

void ClearGraphicsScreen();
void FillScreenRect(const SCREEN_RECT& Rect, BLT_PIXEL Colour);
// After a failure the image has no buffer.
BLT_IMAGE ReadScreenRect(const SCREEN_RECT& Rect);
BLT_IMAGE ReadWholeScreen();
// Puts a copy of the whole screen back, and its resolution with it.
void WriteWholeScreen(const BLT_IMAGE& Image);

// Keep the logo screen across a prompt. Outside quiet boot nothing is saved, and the text post screen is drawn anew.
BLT_IMAGE SaveScreenImage();
void RestoreScreenImage(const BLT_IMAGE& Saved);
