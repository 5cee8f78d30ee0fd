#include "engine/text_screen/text_output.h"

#include <algorithm>

#include "engine/support/hii_strings.h"
#include "engine/text_screen/colour_codes.h"
#include "engine/text_screen/text_screen_lock.h"

namespace {

// HII texts switch between narrow and wide glyphs with these.
constexpr CHAR16 kNarrowMarker = 0xFFF0;
constexpr CHAR16 kWideMarker = 0xFFF1;

// A character, a marker or a colour sequence.
struct TEXT_UNIT {
  UINTN Length = 1;
  UINTN Cells = 0;
  std::optional<COLOUR_SEQUENCE> Colours = {};
};

TEXT_UNIT FirstUnit(std::u16string_view Text) {
  if (const std::optional<COLOUR_SEQUENCE> Colours = ParseColourEscape(Text))
    return {.Length = Colours->Length, .Colours = Colours};
  if (Text.front() == kNarrowMarker || Text.front() == kWideMarker)
    return {};
  return {.Cells = IsWideChar(Text.front()) ? UINTN{2} : UINTN{1}};
}

std::u16string_view TakeLine(std::u16string_view& Text) {
  const std::u16string_view Line = Text.substr(0, Text.find_first_of(u"\r\n"));
  Text.remove_prefix(Line.size());
  Text.remove_prefix(Text.starts_with(u"\r\n") ? 2 : std::min<UINTN>(Text.size(), 1));
  return Line;
}

// The space at which a line is broken belongs to neither piece.
std::u16string_view TakePiece(std::u16string_view& Line, UINTN Width) {
  std::u16string_view Piece = Line.substr(0, FitAtLeastOneCharacter(Line, Width));
  const UINTN Space = Piece.rfind(u' ');
  if (Piece.size() < Line.size() && Space != std::u16string_view::npos && Space > 0) {
    Piece = Piece.substr(0, Space);
    Line.remove_prefix(1);
  }
  Line.remove_prefix(Piece.size());
  return Piece;
}

void DrawFrameEdge(UINTN Column, UINTN Row, UINTN Width, CHAR16 LeftCorner, CHAR16 RightCorner) {
  std::u16string Edge(Width, u'─');
  Edge.front() = LeftCorner;
  Edge.back() = RightCorner;
  WriteTextAt(Column, Row, Edge, kKeepTextAttribute);
}

}  // namespace

void WriteTextAt(UINTN Column, UINTN Row, std::u16string_view Text, UINT8 Attribute) {
  const TextScreenLock Lock;
  const UINTN ScreenCells = gTextColumns * gTextRows;
  if (Row >= gTextRows || Column >= ScreenCells)
    return;
  UINT8 Current = Attribute;
  for (UINTN Cell = Row * gTextColumns + Column; !Text.empty();) {
    const TEXT_UNIT Unit = FirstUnit(Text);
    if (Cell + Unit.Cells > ScreenCells)
      return;
    if (Unit.Colours)
      Current = Unit.Colours->ApplyTo(Attribute);
    for (UINTN Half = 0; Half < Unit.Cells; ++Half, ++Cell) {
      gTextScreen.Cells[Cell] = Half == 0 ? Text.front() : u' ';
      if (Current != kKeepTextAttribute)
        gTextScreen.Attributes[Cell] = Current;
    }
    Text.remove_prefix(Unit.Length);
  }
}

void WriteTextAligned(UINTN StartColumn, UINTN EndColumn, UINTN Row, TEXT_ALIGNMENT Alignment, std::u16string_view Text,
                      UINT8 Attribute) {
  const UINTN Room = EndColumn - std::min(StartColumn, EndColumn);
  const UINTN Slack = Room - std::min(MeasureText(Text), Room);
  if (Alignment == TEXT_ALIGNMENT::Centre)
    WriteTextAt(StartColumn + Slack / 2, Row, Text.substr(0, FitTextToWidth(Text, Room)), Attribute);
  else
    WriteTextAt(StartColumn + (Alignment == TEXT_ALIGNMENT::Right ? Slack : 0), Row, Text, Attribute);
}

void WriteTextLines(UINTN Column, UINTN Row, UINTN Width, UINTN MaxLines, std::u16string_view Text, UINT8 Attribute) {
  const std::vector<std::u16string> Lines = WrapText(Text, Width);
  for (UINTN Index = 0; Index < std::min(Lines.size(), MaxLines); ++Index)
    WriteTextAt(Column, Row + Index, Lines[Index], Attribute);
}

std::vector<std::u16string> WrapText(std::u16string_view Text, UINTN Width) {
  std::vector<std::u16string> Lines;
  std::u16string_view Colour;
  while (!Text.empty()) {
    std::u16string_view Line = TakeLine(Text);
    do {
      const std::u16string_view Piece = TakePiece(Line, Width);
      Lines.emplace_back(ParseColourEscape(Piece) ? u"" : Colour) += Piece;
      if (const std::u16string_view Last = GetLastColourSequence(Piece); !Last.empty())
        Colour = Last;
    } while (!Line.empty());
  }
  return Lines;
}

UINTN MeasureText(std::u16string_view Text) {
  UINTN Cells = 0;
  while (!Text.empty()) {
    const TEXT_UNIT Unit = FirstUnit(Text);
    Cells += Unit.Cells;
    Text.remove_prefix(Unit.Length);
  }
  return Cells;
}

UINTN FitTextToWidth(std::u16string_view Text, UINTN Width) {
  UINTN Length = 0;
  while (Length < Text.size()) {
    const TEXT_UNIT Unit = FirstUnit(Text.substr(Length));
    if (Unit.Cells > Width)
      break;
    Width -= Unit.Cells;
    Length += Unit.Length;
  }
  return Length;
}

UINTN FitAtLeastOneCharacter(std::u16string_view Text, UINTN Width) {
  const UINTN Invisible = FitTextToWidth(Text, 0);
  return std::max(FitTextToWidth(Text, Width), std::min(Invisible + 1, Text.size()));
}

bool IsWideChar(CHAR16 Character) {
  return GetStringCells({&Character, 1}) == 2;
}

void PutCell(CHAR16 Character, UINTN CellIndex) {
  if (CellIndex >= gTextColumns * gTextRows)
    return;
  gTextScreen.Cells[CellIndex] = Character;
  gTextScreen.Attributes[CellIndex] = kBrightTextAttribute;
}

void FillTextRect(UINTN Column, UINTN Row, UINTN Width, UINTN Height, UINT8 Attribute) {
  const TextScreenLock Lock;
  if (Column >= gTextColumns || Row >= gTextRows)
    return;
  Width = std::min(Width, gTextColumns - 1 - Column);
  for (const UINTN EndRow = Row + std::min(Height, gTextRows - 1 - Row); Row < EndRow; ++Row) {
    const UINTN Cell = Row * gTextColumns + Column;
    std::fill_n(gTextScreen.Attributes + Cell, Width, Attribute);
    std::fill_n(gTextScreen.Cells + Cell, Width, u' ');
    // A wide glyph just left of the rectangle would reach into it.
    if (Column > 0 && (IsWideChar(gShadowScreen.Cells[Cell - 1]) || IsWideChar(gTextScreen.Cells[Cell - 1])))
      gTextScreen.Cells[Cell - 1] = u' ';
  }
}

void DrawTextFrame(UINTN Column, UINTN Row, UINTN Width, UINTN Height) {
  if (Width < 2 || Width > gTextColumns || Height == 0)
    return;
  DrawFrameEdge(Column, Row, Width, u'┌', u'┐');
  for (UINTN Side = Row + 1; Side < Row + Height - 1 && Side < gTextRows; ++Side) {
    WriteTextAt(Column, Side, u"│", kKeepTextAttribute);
    WriteTextAt(Column + Width - 1, Side, u"│", kKeepTextAttribute);
  }
  DrawFrameEdge(Column, Row + Height - 1, Width, u'└', u'┘');
}

void DrawTextBox(UINTN Column, UINTN Row, UINTN Width, UINTN Height, UINT8 Attribute, bool Frame, bool Shadow) {
  constexpr UINT8 kShadowAttribute = 0;
  if (Shadow)
    FillTextRect(Column + 2, Row + 1, Width, Height, kShadowAttribute);
  FillTextRect(Column, Row, Width, Height, Attribute);
  if (Frame)
    DrawTextFrame(Column, Row, Width, Height);
}
