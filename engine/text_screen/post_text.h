// The window of the text post screen in which the post messages scroll.
#pragma once

#include <string_view>

#include "engine/text_screen/text_screen.h"

extern UINTN gPostWindowLeft;
extern UINTN gPostWindowTop;
// The window's last row, and the column after its last.
extern UINTN gPostWindowBottom;
extern UINTN gPostWindowRight;
// Messages stay in the buffer, unseen, until the window has been placed.
extern bool gPostWindowPlaced;

// Where and how the next message is written.
extern UINTN gPostTextRow;
extern UINTN gPostTextColumn;
extern UINT8 gPostTextAttribute;

enum class POST_TEXT_MODE { AtCursor, AsLine };

// As a line, the text wraps at the window's edge and the next message starts below it.
void WritePostMessage(std::u16string_view Text, POST_TEXT_MODE Mode);
// Returns the row that has become free.
UINTN ScrollPostTextWindow();
// The first call moves the window, with the messages so far, down to this row. Every call shows them.
void PlacePostTextWindow(UINTN Top);
// Prepares the messages so far for a narrower grid.
void RepackTextBufferRows(UINTN Columns);
