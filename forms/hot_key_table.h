// The function keys of setup. The graphical setup defines the table; the text-mode application binds the same keys.
#pragma once

#include <span>

#include "platform/uefi/console.h"

struct HOT_KEY_ENTRY {
  EFI_INPUT_KEY Key;
  UINT32 ShiftState;
  void (*Handler)();
  bool KeepsPage;  // the key's action leaves the user on the page
};

extern const std::span<const HOT_KEY_ENTRY> gHotKeyTable;
