// What popups and page controls both draw.
#pragma once

#include <span>
#include <string>

#include "engine/text_screen/text_output.h"
#include "forms/text/objects/base_object.h"

// Unlike FillTextRect, this reaches the screen's last row and column.
void BlankTextRect(const TEXT_RECT& Rect, UINT8 Attribute);

// Blanks the rectangle and writes as many of the lines as it has rows.
void WriteTextBlock(const TEXT_RECT& Rect, std::span<const std::u16string> Lines, TEXT_ALIGNMENT Alignment,
                    UINT8 Attribute);

// The part of a list that is showing, in any unit: from First up to, not including, End.
struct SCROLL_RANGE {
  UINTN First;
  UINTN End;
  UINTN Total;
};

// In the rectangle's first column, with an arrow at each end.
void DrawTextScrollBar(const TEXT_RECT& Rect, const SCROLL_RANGE& Range, UINT8 Attribute);
