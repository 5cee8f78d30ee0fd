// Brings the console in line with the text screen buffer. Console calls are slow, so it makes few.
#include <algorithm>
#include <optional>

#include "engine/text_screen/text_output.h"
#include "engine/text_screen/text_screen_lock.h"
#include "platform/uefi/console.h"
#include "platform/uefi/services.h"

namespace {

// Rewriting up to this many unchanged cells is cheaper than moving the cursor past them.
constexpr UINTN kCheapCells = 10;

struct CELL_RANGE {
  UINTN Size() const { return End - Start; }

  UINTN Start;
  UINTN End;
};

template <typename Element>
bool Differ(const Element* Screen, const Element* Shadow, CELL_RANGE Cells) {
  return !std::equal(Screen + Cells.Start, Screen + Cells.End, Shadow + Cells.Start);
}

UINTN NextCharacter(UINTN Cell) {
  return Cell + (IsWideChar(gTextScreen.Cells[Cell]) ? 2 : 1);
}

// Leaves out the screen's last cell: writing it would scroll the console.
CELL_RANGE WritableCells(UINTN Row) {
  return {Row * gTextColumns, std::min((Row + 1) * gTextColumns, gTextColumns * gTextRows - 1)};
}

// The right half of a wide glyph that the console still shows counts as changed.
bool HasChanged(UINTN Cell) {
  return gTextScreen.Cells[Cell] != gShadowScreen.Cells[Cell] ||
         (Cell % gTextColumns != 0 && IsWideChar(gShadowScreen.Cells[Cell - 1]));
}

// From the first changed character through the last; empty at the run's end when there is none.
CELL_RANGE ChangedCells(CELL_RANGE Run) {
  CELL_RANGE Changed = {Run.End, Run.End};
  for (UINTN Cell = Run.Start; Cell < Run.End; Cell = NextCharacter(Cell)) {
    if (HasChanged(Cell))
      Changed = {std::min(Changed.Start, Cell), std::min(NextCharacter(Cell), Run.End)};
  }
  return Changed;
}

CELL_RANGE RunOfOneAttribute(CELL_RANGE Cells) {
  UINTN End = Cells.Start;
  while (End < Cells.End && gTextScreen.Attributes[End] == gTextScreen.Attributes[Cells.Start])
    End = NextCharacter(End);
  return {Cells.Start, std::min(End, Cells.End)};
}

class ConsoleWriter {
 public:
  explicit ConsoleWriter(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& Console) : mConsole(Console) {}

  void Write(CELL_RANGE Run) {
    if (const UINT8 Attribute = gTextScreen.Attributes[Run.Start]; mAttribute != Attribute) {
      mConsole.SetAttribute(&mConsole, Attribute);
      mAttribute = Attribute;
    }
    if (mCursor != Run.Start)
      mConsole.SetCursorPosition(&mConsole, Run.Start % gTextColumns, Run.Start / gTextColumns);

    CHAR16 Line[kMaxTextColumns + 1];
    UINTN Length = 0;
    for (UINTN Cell = Run.Start; Cell < Run.End; Cell = NextCharacter(Cell))
      Line[Length++] = NextCharacter(Cell) <= Run.End ? gTextScreen.Cells[Cell] : u' ';
    Line[Length] = 0;
    mConsole.OutputString(&mConsole, Line);

    // A console that is wider than the grid does not wrap where the grid does.
    mCursor = Run.End % gTextColumns != 0 ? std::optional(Run.End) : std::nullopt;
  }

  void WriteChanges(CELL_RANGE Row) {
    while (Row.Size() != 0) {
      CELL_RANGE Run = RunOfOneAttribute(Row);
      if (Run.Size() > kCheapCells && !Differ(gTextScreen.Attributes, gShadowScreen.Attributes, Run)) {
        const CELL_RANGE Changed = ChangedCells(Run);
        if (Changed.Start - Run.Start > kCheapCells) {
          Row.Start = Changed.Start;
          continue;
        }
        if (Run.End - Changed.End >= kCheapCells)
          Run.End = Changed.End;
      }
      Write(Run);
      Row.Start = Run.End;
    }
  }

 private:
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& mConsole;
  std::optional<UINT8> mAttribute;
  std::optional<UINTN> mCursor;
};

}  // namespace

void FlushTextScreenBuffer() {
  const TextScreenLock Lock;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut;
  if (Console == nullptr || gDirtyFirstRow >= gTextRows || gDirtyLastRow == kNoDirtyRow)
    return;
  const UINTN First = std::min(gDirtyFirstRow, gDirtyLastRow);
  const UINTN Last = std::min(std::max(gDirtyFirstRow, gDirtyLastRow), gTextRows - 1);

  ConsoleWriter Writer(*Console);
  for (UINTN Row = First; Row <= Last; ++Row) {
    const CELL_RANGE Cells = WritableCells(Row);
    if (!Differ(gTextScreen.Attributes, gShadowScreen.Attributes, Cells) &&
        !Differ(gTextScreen.Cells, gShadowScreen.Cells, Cells))
      continue;
    Console->EnableCursor(Console, false);
    Writer.WriteChanges(Cells);
    std::copy_n(gTextScreen.Attributes + Cells.Start, gTextColumns, gShadowScreen.Attributes + Cells.Start);
    std::copy_n(gTextScreen.Cells + Cells.Start, gTextColumns, gShadowScreen.Cells + Cells.Start);
  }
  gDirtyFirstRow = gDirtyLastRow = kNoDirtyRow;
}

void FlushTextRowsByCell(UINTN First, UINTN Last) {
  const TextScreenLock Lock;
  if (gST->ConOut == nullptr)
    return;
  ConsoleWriter Writer(*gST->ConOut);
  for (UINTN Row = First; Row <= Last && Row < gTextRows; ++Row) {
    const CELL_RANGE Cells = WritableCells(Row);
    for (UINTN Cell = Cells.Start; Cell < Cells.End; Cell = NextCharacter(Cell))
      Writer.Write({Cell, std::min(NextCharacter(Cell), Cells.End)});
  }
}
