#include "engine/text_screen/text_cursor.h"

#include "engine/text_screen/text_screen.h"
#include "platform/uefi/console.h"
#include "platform/uefi/services.h"

void ShowTextCursor(TEXT_POSITION Position) {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut;
  if (Console == nullptr || Position.Column >= gTextColumns || Position.Row >= gTextRows)
    return;
  // Placing it again would make it flicker.
  if (Console->Mode->CursorVisible && static_cast<UINTN>(Console->Mode->CursorColumn) == Position.Column &&
      static_cast<UINTN>(Console->Mode->CursorRow) == Position.Row)
    return;
  Console->SetAttribute(Console, gTextScreen.Attributes[Position.Row * gTextColumns + Position.Column]);
  Console->SetCursorPosition(Console, Position.Column, Position.Row);
  Console->EnableCursor(Console, true);
}

TextCursorScope::TextCursorScope() : mWasVisible(gST->ConOut != nullptr && gST->ConOut->Mode->CursorVisible) {}

TextCursorScope::~TextCursorScope() {
  if (gST->ConOut != nullptr)
    gST->ConOut->EnableCursor(gST->ConOut, mWasVisible);
}
