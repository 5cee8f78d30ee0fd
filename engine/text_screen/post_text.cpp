#include "engine/text_screen/post_text.h"

#include <algorithm>
#include <cstring>

#include "engine/text_screen/text_output.h"
#include "engine/text_screen/text_screen_lock.h"

UINTN gPostWindowLeft;
UINTN gPostWindowTop;
UINTN gPostWindowBottom;
UINTN gPostWindowRight;
bool gPostWindowPlaced;
UINTN gPostTextRow;
UINTN gPostTextColumn;
UINT8 gPostTextAttribute;

namespace {

// The grid may have shrunk since the window was set.
UINTN WindowBottom() {
  return std::min(gPostWindowBottom, gTextRows - 1);
}

UINTN WindowRight() {
  return std::min(gPostWindowRight, gTextColumns);
}

// The row after the messages so far.
UINTN EndOfMessages() {
  return std::min(gPostTextRow + (gPostTextColumn > gPostWindowLeft ? 1 : 0), gTextRows);
}

void MoveCells(UINTN To, UINTN From, UINTN Count) {
  std::memmove(gTextScreen.Attributes + To, gTextScreen.Attributes + From, Count);
  std::memmove(gTextScreen.Cells + To, gTextScreen.Cells + From, Count * sizeof(CHAR16));
}

void BlankCells(UINTN Start, UINTN End) {
  for (UINTN Cell = Start; Cell < End; ++Cell) {
    gTextScreen.Attributes[Cell] = kNormalTextAttribute;
    gTextScreen.Cells[Cell] = u' ';
  }
}

void KeepCursorInWindow() {
  if (gPostTextRow > WindowBottom())
    gPostTextRow = ScrollPostTextWindow();
}

void WritePieces(std::u16string_view Text, POST_TEXT_MODE Mode) {
  const bool AsLine = Mode == POST_TEXT_MODE::AsLine;
  const UINTN Right = AsLine ? WindowRight() : gTextColumns;
  for (;;) {
    if (AsLine)
      KeepCursorInWindow();
    const std::u16string_view Line = Text.substr(0, Text.find_first_of(u"\r\n"));
    const std::u16string_view Piece =
        Line.substr(0, FitAtLeastOneCharacter(Line, Right - std::min(gPostTextColumn, Right)));
    WriteTextAt(gPostTextColumn, gPostTextRow, Piece, gPostTextAttribute);
    gPostTextColumn += MeasureText(Piece);
    Text.remove_prefix(Piece.size());
    if (Text.empty())
      return;

    gPostTextColumn = AsLine ? gPostWindowLeft : 0;
    if (!Text.starts_with(u'\r'))
      ++gPostTextRow;
    if (Piece.size() == Line.size())
      Text.remove_prefix(1);
  }
}

void MoveWindow(UINTN Top) {
  const UINTN OldEnd = std::max(EndOfMessages(), gPostWindowTop);
  const UINTN Kept = std::min(OldEnd - gPostWindowTop, gTextRows - Top);
  const UINTN NewEnd = Top + Kept;
  MoveCells(Top * gTextColumns, (OldEnd - Kept) * gTextColumns, Kept * gTextColumns);
  BlankCells(gPostWindowTop * gTextColumns, Top * gTextColumns);
  BlankCells(NewEnd * gTextColumns, OldEnd * gTextColumns);

  gPostTextRow = std::max(gPostTextRow + NewEnd - OldEnd, Top);
  gPostWindowTop = Top;
  gPostWindowBottom = std::max(WindowBottom(), Kept > 0 ? NewEnd - 1 : Top);
  gPostWindowRight = WindowRight();
}

}  // namespace

void WritePostMessage(std::u16string_view Text, POST_TEXT_MODE Mode) {
  const TextScreenLock Lock;
  if (Mode == POST_TEXT_MODE::AsLine && gPostTextRow > WindowBottom())
    gPostTextColumn = gPostWindowLeft;
  const UINTN FirstRow = std::min(gPostWindowTop, gPostTextRow);
  WritePieces(Text, Mode);
  if (gPostWindowPlaced) {
    MarkRowsDirty(FirstRow, gPostTextRow);
    FlushTextScreenBuffer();
  }

  if (Mode == POST_TEXT_MODE::AsLine) {
    gPostTextColumn = gPostWindowLeft;
    ++gPostTextRow;
  } else {
    gPostTextColumn %= gTextColumns;
    KeepCursorInWindow();
  }
}

UINTN ScrollPostTextWindow() {
  const TextScreenLock Lock;
  const UINTN Bottom = WindowBottom();
  if (gPostWindowTop >= Bottom)
    return gPostWindowTop;
  const UINTN Left = std::min(gPostWindowLeft, WindowRight());
  const UINTN Width = WindowRight() - Left;
  for (UINTN Row = gPostWindowTop; Row < Bottom; ++Row)
    MoveCells(Row * gTextColumns + Left, (Row + 1) * gTextColumns + Left, Width);
  std::fill_n(gTextScreen.Cells + Bottom * gTextColumns + Left, Width, u' ');
  return Bottom;
}

void PlacePostTextWindow(UINTN Top) {
  const TextScreenLock Lock;
  if (!gPostWindowPlaced)
    MoveWindow(std::min(Top, gTextRows - 1));
  gPostWindowPlaced = true;
  if (EndOfMessages() > gPostWindowTop) {
    MarkRowsDirty(gPostWindowTop, EndOfMessages() - 1);
    FlushTextScreenBuffer();
  }
}

void RepackTextBufferRows(UINTN Columns) {
  const TextScreenLock Lock;
  if (Columns >= gTextColumns)
    return;
  const UINTN Rows = EndOfMessages();
  for (UINTN Row = 0; Row < Rows; ++Row)
    MoveCells(Row * Columns, Row * gTextColumns, Columns);
  BlankCells(Rows * Columns, Rows * gTextColumns);
}
