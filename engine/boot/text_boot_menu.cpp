// The boot menu as a plain list on the text screen.
#include <algorithm>
#include <span>

#include "engine/boot/boot_menu.h"
#include "engine/hooks/hooks.h"
#include "engine/input/keys.h"
#include "engine/post/graphics_screen.h"
#include "engine/text_screen/console_text.h"
#include "engine/text_screen/text_output.h"
#include "platform/uefi/services.h"
#include "string_ids.h"

namespace {

constexpr UINTN kLeft = 17;
constexpr UINTN kWidth = 35;
constexpr UINTN kRight = kLeft + kWidth - 1;
constexpr UINTN kTop = 7;
constexpr UINTN kTitleColumn = 30;
constexpr UINTN kDividerRow = kTop + 2;
constexpr UINTN kFirstLineRow = kDividerRow + 1;
constexpr UINTN kNameColumn = 20;
constexpr UINTN kArrowColumn = kRight - 1;
constexpr UINTN kMaxVisibleLines = 8;
constexpr UINTN kMaxNameLength = 28;

// Both outlast a run of the menu.
UINTN gSelectedLine;
UINTN gFirstVisibleLine;

UINTN VisibleLineCount() {
  return std::min<UINTN>(gBootMenuLines.size(), kMaxVisibleLines);
}

void PutSymbol(CHAR16 Symbol, UINTN Column, UINTN Row) {
  PutCell(Symbol, Row * gTextColumns + Column);
}

// The names as the menu shows them: a long one loses its end to "...".
std::vector<std::u16string> TruncateBootMenuNames() {
  constexpr std::u16string_view kEllipsis = u"...";
  std::vector<std::u16string> Names;
  for (const BOOT_MENU_LINE& Line : gBootMenuLines) {
    std::u16string Name = ToConsoleText(Line.Name);
    if (Name.size() > kMaxNameLength)
      Name = Name.substr(0, kMaxNameLength - kEllipsis.size()).append(kEllipsis);
    Names.push_back(std::move(Name));
  }
  return Names;
}

void DrawBootMenu(std::span<const std::u16string> Names) {
  const UINTN Visible = VisibleLineCount();
  ClearTextBuffer();
  DrawTextFrame(kLeft, kTop, kWidth, kDividerRow - kTop + 1);
  WriteTextAt(kTitleColumn, kTop + 1, GetConsoleText(STR_TEXT_BOOT_MENU_TITLE), kBrightTextAttribute);
  DrawTextFrame(kLeft, kDividerRow, kWidth, Visible + 2);
  PutSymbol(u'├', kLeft, kDividerRow);
  PutSymbol(u'┤', kRight, kDividerRow);

  for (UINTN Row = 0; Row < Visible; ++Row) {
    const UINTN Line = gFirstVisibleLine + Row;
    WriteTextAt(kNameColumn, kFirstLineRow + Row, Names[Line],
                Line == gSelectedLine ? kBrightTextAttribute : kNormalTextAttribute);
  }
  if (gFirstVisibleLine > 0)
    PutSymbol(u'▲', kArrowColumn, kFirstLineRow);
  if (gFirstVisibleLine + Visible < gBootMenuLines.size())
    PutSymbol(u'▼', kArrowColumn, kDividerRow + Visible);
  MarkAllRowsDirty();
  FlushTextScreenBuffer();
}

void SelectLine(UINTN Line) {
  if (Line >= gBootMenuLines.size())
    return;
  gSelectedLine = Line;
  if (Line < gFirstVisibleLine)
    gFirstVisibleLine = Line;
  else if (Line >= gFirstVisibleLine + VisibleLineCount())
    gFirstVisibleLine = Line + 1 - VisibleLineCount();
}

// Keys that are already waiting are repeats, or were meant for something else.
EFI_INPUT_KEY ReadFreshKey() {
  KEY_RECORD Record;
  ReadKeyAndDropQueue(Record);
  do
    WaitForKeyPress();
  while (EFI_ERROR(ReadKeyRecord(Record)));
  return Record.Key;
}

}  // namespace

void RunBootMenu() {
  if (gST->ConOut == nullptr || gST->ConIn == nullptr)
    return;
  SelectTextMode();
  ClearGraphicsScreen();
  ClearTextScreen();
  AllocateTextScreenBuffers();
  if (gFirstVisibleLine + VisibleLineCount() > gBootMenuLines.size() || gSelectedLine >= gBootMenuLines.size())
    gSelectedLine = gFirstVisibleLine = 0;

  const std::vector<std::u16string> Names = TruncateBootMenuNames();
  gBootMenuChoice = 0;
  for (;;) {
    DrawBootMenu(Names);
    const EFI_INPUT_KEY Key = ReadFreshKey();
    if (Key.ScanCode == SCAN_ESC)
      return RunHook(HOOK_PROCEED_TO_BOOT);
    if (Key.UnicodeChar == CHAR_CARRIAGE_RETURN)
      break;
    if (Key.ScanCode == SCAN_UP && gSelectedLine > 0)
      SelectLine(gSelectedLine - 1);
    else if (Key.ScanCode == SCAN_DOWN)
      SelectLine(gSelectedLine + 1);
  }
  if (!gBootMenuLines.empty())
    gBootMenuChoice = gBootMenuLines[gSelectedLine].Entry;
}
