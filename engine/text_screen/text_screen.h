// The grid of cells into which all text-mode drawing goes. Writers change only the grid; the caller marks the rows it
// changed and flushes, which sends the console just what differs from what it shows.
#pragma once

#include "platform/memory.h"
#include "platform/uefi/types.h"

inline constexpr UINTN kMaxTextColumns = 100;
inline constexpr UINTN kMaxTextRows = 31;
inline constexpr UINTN kMaxTextCells = kMaxTextColumns * kMaxTextRows;

// A cell's attribute has its foreground in bits 0-3 and its background in bits 4-6.
inline constexpr UINT8 kNormalTextAttribute = 0x07;
inline constexpr UINT8 kBrightTextAttribute = 0x0F;
// Given to a writer, leaves the cells' attributes alone.
inline constexpr UINT8 kKeepTextAttribute = 0;

// Cell (column, row) is at row * gTextColumns + column. A wide character also covers the cell after its own.
struct TEXT_SCREEN_BUFFER {
  UINT8 Attributes[kMaxTextCells];
  CHAR16 Cells[kMaxTextCells];
};

extern UINTN gTextColumns;
extern UINTN gTextRows;
extern TEXT_SCREEN_BUFFER gTextScreen;
// What the console shows.
extern TEXT_SCREEN_BUFFER gShadowScreen;

// The rows to flush, inclusive.
inline constexpr UINTN kNoDirtyRow = 0xFFFF;
extern UINTN gDirtyFirstRow;
extern UINTN gDirtyLastRow;
void MarkRowsDirty(UINTN First, UINTN Last);
void MarkAllRowsDirty();

// Blanks the grid and forgets what the console shows.
void AllocateTextScreenBuffers();
// Blanks the grid.
void ClearTextBuffer();
// Blanks the grid and the console.
void ClearTextScreen();
// Makes the next flush rewrite every cell of its rows, after something else has drawn on the console.
void ForgetShadowScreen();
// Hides the cursor and clears the console in this attribute. The grid is not touched.
void ClearConsole(UINT8 Attribute);

void FlushTextScreenBuffer();
// Writes whole rows one cell at a time, whatever the console shows.
void FlushTextRowsByCell(UINTN First, UINTN Last);

using SavedTextScreen = PoolPtr<TEXT_SCREEN_BUFFER>;
// Null when the pool has no room for the copy.
SavedTextScreen SaveTextScreen();
// Redraws the whole screen. Does nothing for null.
void RestoreTextScreen(SavedTextScreen Saved);

// Limited to the largest grid.
void SetTextGrid(UINTN Columns, UINTN Rows);
// Sets the console mode that has the grid's size, or else shrinks the grid to 80 x 24.
EFI_STATUS SelectTextMode();

struct TEXT_MODE_SIZE {
  UINTN Columns = 80;
  UINTN Rows = 24;
};
// The size of the console's current mode. On failure Size becomes 80 x 24.
EFI_STATUS QueryConsoleSize(TEXT_MODE_SIZE& Size);
