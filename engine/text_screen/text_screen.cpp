#include "engine/text_screen/text_screen.h"

#include <algorithm>

#include "engine/text_screen/text_screen_lock.h"
#include "platform/uefi/console.h"
#include "platform/uefi/services.h"

UINTN gTextColumns = kMaxTextColumns;
UINTN gTextRows = kMaxTextRows;
TEXT_SCREEN_BUFFER gTextScreen;
TEXT_SCREEN_BUFFER gShadowScreen;
UINTN gDirtyFirstRow = kNoDirtyRow;
UINTN gDirtyLastRow = kNoDirtyRow;

namespace {

void FillBuffer(TEXT_SCREEN_BUFFER& Buffer, CHAR16 Character, UINT8 Attribute) {
  std::fill_n(Buffer.Attributes, kMaxTextCells, Attribute);
  std::fill_n(Buffer.Cells, kMaxTextCells, Character);
}

bool SetModeOfGridSize(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& Console) {
  for (INT32 Mode = 0; Mode < Console.Mode->MaxMode; ++Mode) {
    TEXT_MODE_SIZE Size;
    if (!EFI_ERROR(Console.QueryMode(&Console, Mode, &Size.Columns, &Size.Rows)) && Size.Columns == gTextColumns &&
        Size.Rows == gTextRows)
      return !EFI_ERROR(Console.SetMode(&Console, Mode));
  }
  return false;
}

}  // namespace

void MarkRowsDirty(UINTN First, UINTN Last) {
  const TextScreenLock Lock;
  gDirtyFirstRow = std::min(gDirtyFirstRow, First);
  gDirtyLastRow = gDirtyLastRow == kNoDirtyRow ? Last : std::max(gDirtyLastRow, Last);
}

void MarkAllRowsDirty() {
  MarkRowsDirty(0, gTextRows - 1);
}

void AllocateTextScreenBuffers() {
  ForgetShadowScreen();
  ClearTextBuffer();
}

void ClearTextBuffer() {
  const TextScreenLock Lock;
  FillBuffer(gTextScreen, u' ', kNormalTextAttribute);
}

void ClearTextScreen() {
  ClearTextBuffer();
  ClearConsole(kNormalTextAttribute);
  MarkAllRowsDirty();
}

void ForgetShadowScreen() {
  const TextScreenLock Lock;
  FillBuffer(gShadowScreen, 0, 0);
}

void ClearConsole(UINT8 Attribute) {
  const TextScreenLock Lock;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut;
  if (Console == nullptr)
    return;
  Console->EnableCursor(Console, false);
  Console->SetAttribute(Console, Attribute);
  Console->ClearScreen(Console);
  FillBuffer(gShadowScreen, u' ', Attribute);
}

SavedTextScreen SaveTextScreen() {
  const TextScreenLock Lock;
  SavedTextScreen Saved = SavedTextScreen::AllocateForOverwrite();
  if (Saved)
    *Saved = gTextScreen;
  return Saved;
}

void RestoreTextScreen(SavedTextScreen Saved) {
  const TextScreenLock Lock;
  if (!Saved)
    return;
  gTextScreen = *Saved;
  ForgetShadowScreen();
  MarkAllRowsDirty();
  FlushTextScreenBuffer();
}

void SetTextGrid(UINTN Columns, UINTN Rows) {
  gTextColumns = std::clamp<UINTN>(Columns, 1, kMaxTextColumns);
  gTextRows = std::clamp<UINTN>(Rows, 1, kMaxTextRows);
}

EFI_STATUS SelectTextMode() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut;
  if (Console == nullptr)
    return EFI_NOT_READY;
  Console->Reset(Console, false);
  ForgetShadowScreen();
  if (SetModeOfGridSize(*Console))
    return EFI_SUCCESS;
  constexpr TEXT_MODE_SIZE kFallback;
  SetTextGrid(kFallback.Columns, kFallback.Rows);
  return Console->SetMode(Console, 0);
}

EFI_STATUS QueryConsoleSize(TEXT_MODE_SIZE& Size) {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut;
  const EFI_STATUS Status =
      Console != nullptr ? Console->QueryMode(Console, Console->Mode->Mode, &Size.Columns, &Size.Rows) : EFI_NOT_READY;
  if (EFI_ERROR(Status))
    Size = {};
  return Status;
}
