#include "engine/post/progress_bar.h"

#include "engine/engine_state.h"

POST_BAR_RECORD gPostBar;

namespace {

constexpr BLT_PIXEL kBarColour = {0xC0, 0xC0, 0xC0, 0};
constexpr BLT_PIXEL kBarBackground = {};
constexpr UINTN kFrameThickness = 2;

}  // namespace

void DrawProgressBarStep() {
  gPostBar.Filled += gPostBar.Step;
  const SCREEN_RECT& Bar = gPostBar.Rect;
  if (!gQuietBoot || !gPostBar.Visible || gPostBar.Filled > Bar.Width)
    return;

  // The frame and the filled part have one colour, so the rest is a hole in a solid bar.
  FillScreenRect(Bar, kBarColour);
  const UINTN HoleStart = gPostBar.Filled > kFrameThickness ? gPostBar.Filled : kFrameThickness;
  if (HoleStart + kFrameThickness < Bar.Width && Bar.Height > 2 * kFrameThickness) {
    FillScreenRect({Bar.X + HoleStart, Bar.Y + kFrameThickness, Bar.Width - HoleStart - kFrameThickness,
                    Bar.Height - 2 * kFrameThickness},
                   kBarBackground);
  }
}
