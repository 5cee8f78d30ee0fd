#include "forms/text/objects/text_parts.h"

#include <algorithm>

void BlankTextRect(const TEXT_RECT& Rect, UINT8 Attribute) {
  const std::u16string Blanks(Rect.Width, u' ');
  for (UINTN Row = 0; Row < Rect.Height; ++Row)
    WriteTextAt(Rect.Column, Rect.Row + Row, Blanks, Attribute);
}

void WriteTextBlock(const TEXT_RECT& Rect, std::span<const std::u16string> Lines, TEXT_ALIGNMENT Alignment,
                    UINT8 Attribute) {
  BlankTextRect(Rect, Attribute);
  for (UINTN Row = 0; Row < std::min<UINTN>(Rect.Height, Lines.size()); ++Row)
    WriteTextAligned(Rect.Column, Rect.Column + Rect.Width, Rect.Row + Row, Alignment, Lines[Row], Attribute);
}

void DrawTextScrollBar(const TEXT_RECT& Rect, const SCROLL_RANGE& Range, UINT8 Attribute) {
  const UINTN Track = Less(Rect.Height, 2);
  if (Track == 0 || Range.Total == 0)
    return;
  const UINTN ThumbFirst = std::min(Track * Range.First / Range.Total, Track - 1);
  const UINTN ThumbEnd = std::max(Track * Range.End / Range.Total, ThumbFirst + 1);

  WriteTextAt(Rect.Column, Rect.Row, u"▲", Attribute);
  for (UINTN Row = 0; Row < Track; ++Row)
    WriteTextAt(Rect.Column, Rect.Row + 1 + Row, Row >= ThumbFirst && Row < ThumbEnd ? u"█" : u"░", Attribute);
  WriteTextAt(Rect.Column, Rect.LastRow(), u"▼", Attribute);
}
