// The console's cursor, which the text screen hides whenever it flushes.
#pragma once

#include "platform/uefi/types.h"

struct TEXT_POSITION {
  UINTN Column = 0;
  UINTN Row = 0;
};

// Shows the cursor in the colours of the cell under it.
void ShowTextCursor(TEXT_POSITION Position);

// Gives the cursor back the visibility that it had when the scope began.
class TextCursorScope {
 public:
  TextCursorScope();
  ~TextCursorScope();
  TextCursorScope(const TextCursorScope&) = delete;
  TextCursorScope& operator=(const TextCursorScope&) = delete;

 private:
  bool mWasVisible;
};
