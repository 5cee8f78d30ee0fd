#include "forms/text/popups/screen_overlay.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/post/graphics_screen.h"
#include "engine/text_screen/text_screen.h"
#include "engine/text_screen/text_screen_lock.h"

namespace {

constexpr CHAR16 kUnpainted = 0;

ScreenOverlay* gLowestOverlay;
BLT_IMAGE gHiddenLogoScreen;

bool IsLogoScreenUp() {
  return gQuietBoot && (gPostPhase == POST_PHASE::QuietBootLogo || gPostPhase == POST_PHASE::Waiting);
}

// The console is written in whole rows, which would cut through the logo.
void HideLogoScreen() {
  if (!IsLogoScreenUp())
    return;
  gHiddenLogoScreen = ReadWholeScreen();
  ClearGraphicsScreen();
  ForgetShadowScreen();
}

void RestoreLogoScreen() {
  const BLT_IMAGE Screen = std::exchange(gHiddenLogoScreen, {});
  if (!IsLogoScreenUp())
    return;
  WriteWholeScreen(Screen);
  ForgetShadowScreen();
}

void WriteCell(UINTN Index, CHAR16 Character, UINT8 Attribute) {
  gTextScreen.Cells[Index] = Character;
  gTextScreen.Attributes[Index] = Attribute;
  MarkRowsDirty(Index / gTextColumns, Index / gTextColumns);
}

}  // namespace

ScreenOverlay::ScreenOverlay() {
  const TextScreenLock Lock;
  if (gLowestOverlay == nullptr)
    HideLogoScreen();
  ScreenOverlay** Link = &gLowestOverlay;
  while (*Link != nullptr)
    Link = &(*Link)->mAbove;
  *Link = this;
}

ScreenOverlay::~ScreenOverlay() {
  const TextScreenLock Lock;
  Lift();
  if (mAbove != nullptr)
    mAbove->Lay();
  ScreenOverlay** Link = &gLowestOverlay;
  while (*Link != this)
    Link = &(*Link)->mAbove;
  *Link = mAbove;
  FlushTextScreenBuffer();
  if (gLowestOverlay == nullptr)
    RestoreLogoScreen();
}

void ScreenOverlay::Repaint() {
  const TextScreenLock Lock;
  Lift();
  // Without room for the copy, the overlay keeps the cells that it had.
  if (const SavedTextScreen Beneath = SaveTextScreen()) {
    std::fill_n(gTextScreen.Cells, kMaxTextCells, kUnpainted);
    PaintOverlay();
    mCells.clear();
    for (UINT16 Index = 0; Index < kMaxTextCells; ++Index) {
      if (gTextScreen.Cells[Index] != kUnpainted)
        mCells.push_back({Index, {gTextScreen.Cells[Index], gTextScreen.Attributes[Index]}});
    }
    gTextScreen = *Beneath;
  }
  Lay();
}

void ScreenOverlay::Lift() {
  if (mAbove != nullptr)
    mAbove->Lift();
  std::erase_if(mCells, [](const COVERED_CELL& Cell) {
    return Cell.Over != CELL{gTextScreen.Cells[Cell.Index], gTextScreen.Attributes[Cell.Index]};
  });
  for (const COVERED_CELL& Cell : mCells)
    WriteCell(Cell.Index, Cell.Under.Character, Cell.Under.Attribute);
}

void ScreenOverlay::Lay() {
  for (COVERED_CELL& Cell : mCells) {
    Cell.Under = {gTextScreen.Cells[Cell.Index], gTextScreen.Attributes[Cell.Index]};
    WriteCell(Cell.Index, Cell.Over.Character, Cell.Over.Attribute);
  }
  if (mAbove != nullptr)
    mAbove->Lay();
}
