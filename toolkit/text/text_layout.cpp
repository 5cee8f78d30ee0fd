/*
 * Breaks a text into lines that fit a box, places and draws them, and turns pixel positions back
 * into caret indexes. One walker adds up the glyph advances for all of this, so measuring, drawing
 * and hit-testing agree on where a character stands. SetLayoutText drops the old lines, so
 * PlaceTextLines must run after it, and again after a change to the box, wrap mode or paint,
 * before the drawing and caret functions can use the stored lines. Counting lines breaks the text
 * afresh and needs no placed lines.
 */
#include "toolkit/text/text_layout.h"

#include <algorithm>

#include "platform/raster/typeface.h"

namespace {

constexpr float kCaretHeight = 16;

bool IsWhitespace(char32_t Character) {
  return Character >= 1 && Character <= U' ';
}
bool IsOneLine(WrapMode Wrap) {
  return Wrap == WrapMode::OneLineAtWord || Wrap == WrapMode::OneLineAtCharacter;
}
bool BreaksAtWords(WrapMode Wrap) {
  return Wrap == WrapMode::OneLineAtWord || Wrap == WrapMode::LinesAtWords;
}

// Steps through a text character by character, adding up the width.
class CTextWalk {
 public:
  CTextWalk(std::u16string_view Text, const raster::Paint& Paint) : mText(Text), mRest(Text), mPaint(Paint) {}

  bool Step() {
    if (mRest.empty())
      return false;
    Start = End;
    Left = Right;
    Character = raster::TakeCodePoint(mRest);
    End = mText.size() - mRest.size();
    // Tabs, carriage returns and line feeds are measured as one space, so a tab has no stops.
    const bool ShownAsSpace = Character == U'\t' || Character == U'\r' || Character == U'\n';
    Right += raster::GlyphAdvance(ShownAsSpace ? U' ' : Character, mPaint);
    return true;
  }

  // The character just passed, with its indexes and its edges.
  char32_t Character = 0;
  size_t Start = 0;
  size_t End = 0;
  int Left = 0;
  int Right = 0;

 private:
  std::u16string_view mText;
  std::u16string_view mRest;
  const raster::Paint& mPaint;
};

// A line may also end after a hyphen within a word, as in "A-long-|name".
size_t CountWordsFittingWidth(std::u16string_view Text, const raster::Paint& Paint, int Width) {
  // WordStart is the end of the last place where the line may break, and 0 while there is none.
  size_t WordStart = 0;
  char32_t Before = U' ';
  for (CTextWalk Walk(Text, Paint); Walk.Step(); Before = Walk.Character) {
    if (IsWhitespace(Walk.Character)) {
      WordStart = Walk.End;
      // Spaces may hang over the edge: the whole run goes to this line, so the next one begins
      // with a word.
      if (Walk.Right > Width)
        return std::find_if_not(Text.begin() + Walk.End, Text.end(), IsWhitespace) - Text.begin();
    } else if (Walk.Right > Width) {
      // Falls back from the last break to a cut before this character, or after it if it is the
      // first. At least one character is thus taken, which keeps the callers' loops moving. With
      // glyphs 10 wide and Width 35, "ab cde" breaks at 3 and "abcde" is cut at 3.
      return WordStart != 0 ? WordStart : Walk.Start != 0 ? Walk.Start : Walk.End;
    } else if (Walk.Character == U'-' && !IsWhitespace(Before)) {
      WordStart = Walk.End;
    }
  }
  return Text.size();
}

size_t NextLineLength(const TEXT_LAYOUT& Layout, std::u16string_view Text, bool AtWords, bool First) {
  const int Width = std::max(static_cast<int>(Layout.Box.Width()) - (First ? 0 : Layout.HangingIndent), 1);
  return AtWords ? CountCharsFittingWidthAtWord(Text, Layout.Paint, Width)
                 : CountCharsFittingWidth(Text, Layout.Paint, Width);
}

std::u16string_view TextOf(const TEXT_LAYOUT& Layout, const TEXT_LINE& Line) {
  return std::u16string_view(Layout.Text.Characters).substr(Line.Start, Line.End - Line.Start);
}

std::vector<TEXT_LINE> BreakLines(const TEXT_LAYOUT& Layout) {
  const std::u16string_view Text = Layout.Text.Characters;
  const bool AtWords = BreaksAtWords(Layout.Wrap);
  std::vector<TEXT_LINE> Lines;
  for (size_t Start = 0, Next = 0; Start < Text.size(); Start = Next) {
    Next = Start + NextLineLength(Layout, Text.substr(Start), AtWords, Lines.empty());
    // A line feed or one space at the break is left out of the line, so "ab cd" broken after the
    // space gives 0 to 2 and then 3 to 5. A space that ends the whole text stays, so that a caret
    // can stand after it.
    const bool EndsInBreak = AtWords && (Text[Next - 1] == u'\n' || (Text[Next - 1] == u' ' && Next < Text.size()));
    Lines.push_back({.Start = Start, .End = EndsInBreak ? Next - 1 : Next});
    if (IsOneLine(Layout.Wrap))
      break;
  }
  if (Lines.empty())
    Lines.emplace_back();
  return Lines;
}

float TopOfBlock(const TEXT_LAYOUT& Layout, size_t LineCount) {
  const float LineHeight = Layout.LineHeight();
  switch (Layout.VerticalAlignment) {
    // With a box 50 high and lines of 20, four lines are centred as if there were two, and start 5
    // below the top.
    case TextAlignment::Centre:
      // Of a text that is too tall, the first lines are shown.
      while (LineCount > 1 && static_cast<float>(LineCount) * LineHeight > Layout.Box.Height())
        --LineCount;
      return Layout.Box.Top + (Layout.Box.Height() - static_cast<float>(LineCount) * LineHeight) / 2;
    case TextAlignment::Bottom: return Layout.Box.Bottom - static_cast<float>(LineCount) * LineHeight;
    default: return Layout.Box.Top;
  }
}

int LeftOfLine(const TEXT_LAYOUT& Layout, const TEXT_LINE& Line) {
  const raster::IntRect Box = raster::Round(Layout.Box);
  if (Layout.HorizontalAlignment == TextAlignment::Left)
    return Box.Left;
  const int Width = MeasureTextWidth(TextOf(Layout, Line), Layout.Paint);
  const bool Centred = Layout.HorizontalAlignment == TextAlignment::Centre;
  return std::max(Box.Left, Centred ? (Box.Left + Box.Right) / 2 - Width / 2 : Box.Right - Width);
}

void DrawCaretInLine(const TEXT_LAYOUT& Layout, raster::Canvas& Canvas, const TEXT_LINE& Line) {
  const int Before = MeasureTextWidth(TextOf(Layout, Line).substr(0, *Layout.Caret - Line.Start), Layout.Paint);
  const float X = static_cast<float>(Line.Left + Before) + 0.5f;  // the middle of a pixel, where a hairline is sharp
  const auto Baseline = static_cast<float>(Line.Baseline);
  Canvas.DrawLine({X, Baseline}, {X, Baseline - kCaretHeight}, Layout.Paint);
}

// Stops at the first character whose right edge reaches X, or at the end of the line.
CTextWalk WalkToX(const TEXT_LAYOUT& Layout, const TEXT_LINE& Line, int X) {
  CTextWalk Walk(TextOf(Layout, Line), Layout.Paint);
  while (Walk.Right < X && Walk.Step()) {
  }
  return Walk;
}

}  // namespace

int MeasureTextWidth(std::u16string_view Text, const raster::Paint& Paint) {
  CTextWalk Walk(Text, Paint);
  while (Walk.Step()) {
  }
  return Walk.Right;
}

// A line feed does not end the line here. With glyphs 10 wide and Width 25, the third character
// reaches the width and is still taken, so the result is 3.
size_t CountCharsFittingWidth(std::u16string_view Text, const raster::Paint& Paint, int Width) {
  CTextWalk Walk(Text, Paint);
  while (Walk.Step() && Walk.Right < Width) {
  }
  return Walk.End;
}

size_t CountCharsFittingWidthAtWord(std::u16string_view Text, const raster::Paint& Paint, int Width) {
  // Cutting the text after its first line feed ends the line there, and keeps the run of spaces
  // taken at the edge from reaching into the next line.
  const size_t LineFeed = Text.find(u'\n');
  return CountWordsFittingWidth(LineFeed == Text.npos ? Text : Text.substr(0, LineFeed + 1), Paint, Width);
}

void SetLayoutText(TEXT_LAYOUT& Layout, std::u16string_view Text, const raster::Paint& Paint) {
  Layout.Text = ParseColouredText(Text);
  Layout.Paint = Paint;
  Layout.Lines.clear();
}

size_t CountWrappedLines(const TEXT_LAYOUT& Layout) {
  if (Layout.Box.Width() <= 0)
    return 0;
  std::u16string_view Text = Layout.Text.Characters;
  size_t Count = 0;
  do {
    Text.remove_prefix(NextLineLength(Layout, Text, Layout.Wrap != WrapMode::LinesAtCharacters, Count == 0));
    ++Count;
  } while (!Text.empty());
  return Count;
}

float GetTextBlockHeight(const TEXT_LAYOUT& Layout) {
  return static_cast<float>(CountWrappedLines(Layout)) * Layout.LineHeight();
}

void PlaceTextLines(TEXT_LAYOUT& Layout) {
  Layout.Lines.clear();
  if (Layout.Box.Width() <= 0)
    return;
  std::vector<TEXT_LINE> Lines = BreakLines(Layout);
  float Top = TopOfBlock(Layout, Lines.size());
  const std::u16string& Text = Layout.Text.Characters;
  // Added after the top is computed, so a final line feed does not move the text before it.
  if (Layout.Wrap == WrapMode::LinesAtWords && Text.ends_with(u'\n'))
    Lines.push_back({.Start = Text.size(), .End = Text.size()});

  const float Ascent = raster::MetricsOf(Layout.Paint).Ascent;
  for (TEXT_LINE& Line : Lines) {
    Line.Left = LeftOfLine(Layout, Line) + (&Line == Lines.data() ? 0 : Layout.HangingIndent);
    Line.Baseline = raster::RoundToInt(Top - Ascent);
    Layout.Lines.push_back(Line);
    Top += Layout.LineHeight();
    // Checked after the line is stored, so a box with width gets at least one line.
    if (Top >= Layout.Box.Bottom)
      break;
  }
}

void DrawTextLines(const TEXT_LAYOUT& Layout, raster::Canvas& Canvas) {
  raster::Paint Paint = Layout.Paint;
  // Runs on across the lines, so Changes must be sorted by Index. A change at a space dropped
  // between two lines is picked up by the next character drawn.
  auto Change = Layout.Text.Changes.begin();
  for (const TEXT_LINE& Line : Layout.Lines) {
    const std::u16string_view Text = TextOf(Layout, Line);
    for (CTextWalk Walk(Text, Layout.Paint); Walk.Step();) {
      for (; Change != Layout.Text.Changes.end() && Change->Index <= Line.Start + Walk.Start; ++Change)
        Paint.Colour = Change->Colour;
      const raster::Point Pen{static_cast<float>(Line.Left + Walk.Left), static_cast<float>(Line.Baseline)};
      Canvas.DrawText(Text.substr(Walk.Start, Walk.End - Walk.Start), Pen, Paint);
    }
  }
  if (Layout.Caret && !Layout.Lines.empty() && *Layout.Caret <= Layout.Lines.back().End)
    DrawCaretInLine(Layout, Canvas, Layout.Lines[LineOfCaret(Layout, *Layout.Caret)]);
}

size_t LineOfCaret(const TEXT_LAYOUT& Layout, size_t Caret) {
  size_t Line = 0;
  // Where one line's End is the next one's Start, as after a hyphen, the caret belongs to the
  // earlier line.
  while (Line + 1 < Layout.Lines.size() && Layout.Lines[Line].End < Caret)
    ++Line;
  return Line;
}

size_t CaretIndexAtX(const TEXT_LAYOUT& Layout, CaretMove Move, size_t Line, int X) {
  if (Line >= Layout.Lines.size())
    return 0;
  const size_t Start = Layout.Lines[Line].Start;
  const CTextWalk Walk = WalkToX(Layout, Layout.Lines[Line], X);
  // At the end of the text this reads the string's terminating null.
  const CHAR16 Following = Layout.Text.Characters[Start + Walk.End];
  // With glyphs 10 wide, an X of 14 lies in the second character: moving up gives 2 and moving
  // down 1, unless a line feed or the end of the text follows, when both give 2.
  const bool Stays = Walk.Right == X || Following == u'\n' || Following == u'\0' || Move == CaretMove::Up;
  return Start + (Stays ? Walk.End : Walk.Start);
}

size_t NearestCaretIndexAtX(const TEXT_LAYOUT& Layout, size_t Line, int X) {
  if (Line >= Layout.Lines.size())
    return 0;
  const CTextWalk Walk = WalkToX(Layout, Layout.Lines[Line], X);
  // In the same case 20 - 14 is more than 14 - 10, so the caret goes to 1; an exact middle goes to
  // the right.
  return Layout.Lines[Line].Start + (Walk.Right - X > X - Walk.Left ? Walk.Start : Walk.End);
}
