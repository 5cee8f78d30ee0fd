// The keyboard, the simple pointer and the text console. Mode 0 has 80 x 25 cells and mode 2 has 100 x 31.
#pragma once

#include <string>

#include "platform/uefi/console.h"

namespace rig {

void QueueKey(UINT16 ScanCode, CHAR16 Character = 0, UINT32 ShiftState = 0);
UINTN QueuedKeyCount();

// What a person does before each key or click: reads the screen for as long as a question needs to be read.
void ReadTheScreen();

// These read the screen, queue a key, run until it has been read, and run a little longer for it to take effect.
void PressKey(UINT16 ScanCode, CHAR16 Character = 0, UINT32 ShiftState = 0);
void Type(const std::u16string& Text);

void QueuePointerState(const EFI_SIMPLE_POINTER_STATE&);

struct TEXT_CELL {
  CHAR16 Character;
  UINT8 Attribute;

  bool operator==(const TEXT_CELL&) const = default;
};
TEXT_CELL ConsoleCell(UINTN Column, UINTN Row);

// In UTF-8, without trailing blanks; the whole console has a line feed after each row.
std::string ConsoleRow(UINTN Row);
std::string ConsoleText();

}  // namespace rig
