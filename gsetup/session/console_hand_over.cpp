#include "gsetup/session/console_hand_over.h"

#include <optional>
#include <utility>

#include "platform/memory.h"
#include "platform/uefi/console.h"
#include "platform/uefi/graphics.h"
#include "platform/uefi/services.h"
#include "toolkit/render/display.h"

namespace {

// The cell of the console's standard font.
constexpr UINT32 kGlyphWidth = 8;
constexpr UINT32 kGlyphHeight = 19;

// Set while a driver's text screen has the display in a mode other than the setup's.
std::optional<UINT32> gSetupModeToRestore;

bool GridCovers(UINTN Columns, UINTN Rows, const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& Display) {
  return Columns == Display.HorizontalResolution / kGlyphWidth && Rows == Display.VerticalResolution / kGlyphHeight;
}

std::optional<INT32> FindConsoleModeCovering(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& Console,
                                             const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& Display) {
  for (INT32 Mode = 0; Mode < Console.Mode->MaxMode; ++Mode) {
    UINTN Columns, Rows;
    if (!EFI_ERROR(Console.QueryMode(&Console, Mode, &Columns, &Rows)) && GridCovers(Columns, Rows, Display))
      return Mode;
  }
  return std::nullopt;
}

std::optional<UINT32> FindDisplayModeCoveredBy(EFI_GRAPHICS_OUTPUT_PROTOCOL& Gop, UINTN Columns, UINTN Rows) {
  PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> Info;
  UINTN Size;
  for (UINT32 Mode = 0; Mode < Gop.Mode->MaxMode; ++Mode) {
    if (!EFI_ERROR(Gop.QueryMode(&Gop, Mode, &Size, Info.Receive())) && GridCovers(Columns, Rows, *Info))
      return Mode;
  }
  return std::nullopt;
}

}  // namespace

// The console lays out its grid for the resolution that it found when it started, and draws from the corner. Once the
// setup has chosen another, a driver's text screen would cover part of the display and leave setup's showing around
// it. So the console takes a grid that covers the display, or, without one, the display takes the resolution of the
// console's grid until the call ends.
void GiveTheDisplayToTheConsole() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut;
  EFI_GRAPHICS_OUTPUT_PROTOCOL* Gop = GetDisplay().GetGraphics();
  UINTN Columns, Rows;
  if (!Console || !Gop || EFI_ERROR(Console->QueryMode(Console, Console->Mode->Mode, &Columns, &Rows)) ||
      GridCovers(Columns, Rows, *Gop->Mode->Info))
    return;
  if (const std::optional<INT32> Mode = FindConsoleModeCovering(*Console, *Gop->Mode->Info)) {
    Console->SetMode(Console, *Mode);
    return;
  }
  const UINT32 SetupMode = Gop->Mode->Mode;
  if (const std::optional<UINT32> Mode = FindDisplayModeCoveredBy(*Gop, Columns, Rows);
      Mode && !EFI_ERROR(Gop->SetMode(Gop, *Mode)))
    gSetupModeToRestore = SetupMode;
}

void GiveTheDisplayBackToSetup() {
  if (const std::optional<UINT32> Mode = std::exchange(gSetupModeToRestore, std::nullopt))
    GetDisplay().GetGraphics()->SetMode(GetDisplay().GetGraphics(), *Mode);
}
