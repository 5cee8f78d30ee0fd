// Measuring, breaking, drawing and hit-testing text in a box. Indexes count UTF-16 units of the text without its
// colour sequences.
#pragma once

#include <optional>

#include "platform/raster/canvas.h"
#include "toolkit/text/colour_text.h"
#include "toolkit/text/text_alignment.h"

enum class WrapMode : UINT8 { OneLineAtWord = 0, LinesAtWords = 1, OneLineAtCharacter = 2, LinesAtCharacters = 3 };

enum class CaretMove : UINT8 { Up = 3, Down = 4 };

struct TEXT_LINE {
  size_t Start = 0;
  size_t End = 0;  // the last place for a caret: before the line feed or space at which the line was broken
  int Left = 0;
  int Baseline = 0;
};

struct TEXT_LAYOUT {
  float LineHeight() const { return static_cast<float>(Paint.TextSize) * LineHeightFactor + LineSpacing; }

  raster::Rect Box;
  float LineHeightFactor = 1;
  float LineSpacing = 4;
  WrapMode Wrap = WrapMode::LinesAtWords;
  TextAlignment HorizontalAlignment = TextAlignment::Left;
  TextAlignment VerticalAlignment = TextAlignment::Top;
  COLOURED_TEXT Text;
  raster::Paint Paint;
  std::optional<size_t> Caret;
  int HangingIndent = 0;         // pixels by which every line after the first stands in, and is narrower
  std::vector<TEXT_LINE> Lines;  // those that begin above the box's bottom, as of the last PlaceTextLines
};

int MeasureTextWidth(std::u16string_view Text, const raster::Paint& Paint);
// The length of the next line, up to and with the character that reaches Width.
size_t CountCharsFittingWidth(std::u16string_view Text, const raster::Paint& Paint, int Width);
// The same with whole words, their trailing spaces and a line feed. A word that is too wide by itself is cut.
size_t CountCharsFittingWidthAtWord(std::u16string_view Text, const raster::Paint& Paint, int Width);

void SetLayoutText(TEXT_LAYOUT& Layout, std::u16string_view Text, const raster::Paint& Paint);
// 0 in a box without width. An empty text is one line, and a final line feed starts none.
size_t CountWrappedLines(const TEXT_LAYOUT& Layout);
float GetTextBlockHeight(const TEXT_LAYOUT& Layout);

// Fills Lines. An empty text, and the place after a final line feed, have an empty line for the caret to stand in.
void PlaceTextLines(TEXT_LAYOUT& Layout);
// Draws the placed lines and the caret.
void DrawTextLines(const TEXT_LAYOUT& Layout, raster::Canvas& Canvas);

// The line in which a caret stands; the last one for a caret beyond them.
size_t LineOfCaret(const TEXT_LAYOUT& Layout, size_t Caret);
// X is measured from the start of the line. Between two places, moving up takes the right one and moving down the left.
size_t CaretIndexAtX(const TEXT_LAYOUT& Layout, CaretMove Move, size_t Line, int X);
size_t NearestCaretIndexAtX(const TEXT_LAYOUT& Layout, size_t Line, int X);
