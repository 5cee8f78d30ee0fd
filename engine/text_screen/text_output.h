// Drawing text, rectangles and frames into the text screen buffer. Nothing here marks rows dirty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text_screen/text_screen.h"

enum class TEXT_ALIGNMENT : UINT8 { Centre, Left, Right };

// Obeys colour sequences. A text that is too long runs on into the next row.
void WriteTextAt(UINTN Column, UINTN Row, std::u16string_view Text, UINT8 Attribute);
void WriteTextAligned(UINTN StartColumn, UINTN EndColumn, UINTN Row, TEXT_ALIGNMENT Alignment, std::u16string_view Text,
                      UINT8 Attribute);
// Wraps the text to the width and writes at most MaxLines of it.
void WriteTextLines(UINTN Column, UINTN Row, UINTN Width, UINTN MaxLines, std::u16string_view Text, UINT8 Attribute);

// Breaks a text into lines of at most Width cells, at spaces where it can. A colour carries over to the next line.
std::vector<std::u16string> WrapText(std::u16string_view Text, UINTN Width);

// The cells that a text takes when it is written: colour sequences take none.
UINTN MeasureText(std::u16string_view Text);
// How many leading characters fit into Width cells.
UINTN FitTextToWidth(std::u16string_view Text, UINTN Width);
// The same, but at least one character of a text that has any, so that breaking a text always gets on.
UINTN FitAtLeastOneCharacter(std::u16string_view Text, UINTN Width);
bool IsWideChar(CHAR16 Character);

// In bright white.
void PutCell(CHAR16 Character, UINTN CellIndex);
// Never touches the screen's last row or last column.
void FillTextRect(UINTN Column, UINTN Row, UINTN Width, UINTN Height, UINT8 Attribute);
void DrawTextFrame(UINTN Column, UINTN Row, UINTN Width, UINTN Height);
void DrawTextBox(UINTN Column, UINTN Row, UINTN Width, UINTN Height, UINT8 Attribute, bool Frame, bool Shadow);
