#include "engine/post/post_screen.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/hooks/hooks.h"
#include "engine/post/bgrt.h"
#include "engine/post/consoles.h"
#include "engine/post/post_images.h"
#include "engine/post/post_screen_protocol.h"
#include "engine/post/progress_bar.h"
#include "engine/support/languages.h"
#include "engine/text_screen/post_text.h"
#include "platform/protocols/boot_logo.h"

namespace {

void ShrinkGridTo(TEXT_MODE_SIZE Console) {
  const UINTN Columns = std::min(Console.Columns, gTextColumns);
  RepackTextBufferRows(Columns);
  SetTextGrid(Columns, std::min(Console.Rows, gTextRows));
}

// A larger console is given a mode of the grid's size, unless that would wipe a logo.
void FitGridToConsole(bool MayChangeMode) {
  TEXT_MODE_SIZE Console;
  QueryConsoleSize(Console);
  if (MayChangeMode && Console.Columns > gTextColumns && Console.Rows > gTextRows)
    SelectTextMode();
  else
    ShrinkGridTo(Console);
}

// Draws the logo at the top left of the text grid, which is centred on the screen. Returns the rows that it covers.
UINTN DrawPostLogo() {
  const PoolBuffer Logo = ReadFvFileSection(kPostLogoFile);
  const IMAGE_SIZE Screen = GetGopResolution();
  const auto Margin = [](UINTN Pixels, UINTN GridPixels) {
    return static_cast<INTN>(Pixels - std::min(Pixels, GridPixels)) / 2;
  };
  IMAGE_SIZE Size;
  DrawImageClipped(Logo, IMAGE_PLACEMENT::LeftTop, Margin(Screen.Width, gTextColumns * EFI_GLYPH_WIDTH),
                   Margin(Screen.Height, gTextRows * EFI_GLYPH_HEIGHT), false, &Size);
  if (Size.Width > Screen.Width || Size.Height > Screen.Height)
    return 0;
  return (Size.Height + EFI_GLYPH_HEIGHT - 1) / EFI_GLYPH_HEIGHT;
}

void ShowLogoScreen() {
  gPostPhase = POST_PHASE::QuietBootLogo;
  SetConsoleScreenMode(CONSOLE_SCREEN_MODE::Graphics);
  RunShowQuietBootLogoHook();
  gPostBar.Visible = true;
  if (gPostBar.Open)
    StepPostProgressBar();
}

}  // namespace

void SetUpPostScreen() {
  LoadLanguageTable();
  gQuietBoot = ReadQuietBootMode() != QUIET_BOOT_MODE::Off;
  if (gST->ConOut != nullptr)
    FitGridToConsole(!gQuietBoot);

  if (gQuietBoot && (gConsoleMask & kGraphicsConsole) != 0)
    ShowLogoScreen();
  if (gST->ConOut == nullptr)
    return;
  if (!gQuietBoot || gGraphicsOutput == nullptr)
    SwitchToTextPostScreen();
  RunHook(HOOK_POST_SCREEN_READY);
}

void SwitchToTextPostScreen() {
  ClearGraphicsScreen();
  ClearBgrtDisplayedFlag();
  DrawPostScreen();
}

void DrawPostScreen() {
  if (gST->ConOut == nullptr)
    return;
  const bool IsPostOver = gPostPhase >= POST_PHASE::BootMenu;
  if (!IsPostOver)
    gPostPhase = POST_PHASE::TextPostScreen;
  SetConsoleScreenMode(CONSOLE_SCREEN_MODE::Text);
  FitGridToConsole(true);
  ClearConsole(kNormalTextAttribute);
  ClearBgrtDisplayedFlag();
  if (IsPostOver)
    return;

  PlacePostTextWindow(DrawPostLogo());
  RunHook(HOOK_POST_LOGO_DRAWN);
}
