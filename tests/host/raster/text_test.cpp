/*
 * Checks font choice, glyph caching, line breaking, alignment, colour sequences and caret
 * positions. Most tests hand a short string to Placed, which lays it out, and compare the lines,
 * or the caret found in them, with sums of the digit, space and line sizes below. Where the result
 * shows in pixels, Drawn paints the layout into a bitmap and AreaOf finds the bounds of one
 * colour. The layouts share the default typeface, so its 20 pixel metrics decide the expected
 * numbers.
 */
#include <gtest/gtest.h>

#include "platform/raster/typeface.h"
#include "tests/host/rig/paths.h"
#include "toolkit/files/embedded_files.h"
#include "toolkit/text/fonts.h"
#include "toolkit/text/text_layout.h"

namespace {

// At 20 pixels the font's digits (1128 of 2048 units) are 11 wide, and its space (532) is 5.
constexpr int kDigit = 11;
constexpr int kSpace = 5;
constexpr int kLineHeight = 24;

// The size of 20 is what the width and height constants rest on, so they must change together.
// Smoothed edges blend into the background and do not count in AreaOf, which looks for the exact
// colour.
raster::Paint TestPaint() {
  return {.Colour = raster::kWhite, .AntiAlias = true, .Face = SelectTypeface(), .TextSize = 20};
}

// The layout is taken by value so that a case can pass a temporary with just its box and options.
// The text goes in before the lines are placed, since the lines index into it.
TEXT_LAYOUT Placed(std::u16string_view Text, TEXT_LAYOUT Layout) {
  SetLayoutText(Layout, Text, TestPaint());
  PlaceTextLines(Layout);
  return Layout;
}

raster::Bitmap Drawn(const TEXT_LAYOUT& Layout) {
  raster::Bitmap Image(200, 100);
  raster::Canvas Canvas(Image);
  DrawTextLines(Layout, Canvas);
  return Image;
}

// The area grows by one 1 by 1 rectangle for every matching pixel. It keeps its initial value if
// the colour is nowhere in the image.
raster::IntRect AreaOf(const raster::Bitmap& Image, raster::Pixel Colour) {
  raster::IntRect Area;
  for (int Y = 0; Y < Image.Height(); ++Y) {
    for (int X = 0; X < Image.Width(); ++X) {
      if (Image.Row(Y)[X] == Colour)
        Area = Area.Union(raster::IntRect::FromSize(X, Y, 1, 1));
    }
  }
  return Area;
}

TEST(Fonts, AKeyPicksItsFontElseTheFirstElseTheEmbeddedOne) {
  constexpr EFI_GUID kFirst{1}, kSecond{2}, kUnknown{3};
  // Asked before the list is filled below: once it holds a font, an unknown key gets the first
  // entry instead of the embedded font.
  raster::Typeface* Embedded = SelectTypeface(kFirst);
  ASSERT_NE(Embedded, nullptr);
  for (const char32_t Character : {U'A', U'ß', U'Ж', U'→', U'°'})
    EXPECT_TRUE(Embedded->HasGlyph(Character));

  for (const EFI_GUID& Key : {kFirst, kSecond}) {
    PoolBuffer Data = PoolBuffer::CopyOf(rig::ReadGeneratedFile("board_font.ttf"));
    // The face is made from the bytes before the buffer is moved, and both then go into one entry,
    // so the bytes stay with the face made from them.
    auto Face = raster::Typeface::FromMemory(Data.Span());
    gSetupFonts.push_back({Key, std::move(Data), std::move(Face)});
  }
  EXPECT_EQ(SelectTypeface(kSecond), gSetupFonts[1].Face.get());
  EXPECT_EQ(SelectTypeface(kUnknown), gSetupFonts[0].Face.get());
  // A font file cut off after 100 bytes gives null rather than a partly usable face.
  EXPECT_EQ(raster::Typeface::FromMemory(FindEmbeddedFile(kEmbeddedFontName).first(100)), nullptr);
}

TEST(Fonts, AGlyphIsRasterisedOnlyOnce) {
  for (int Round = 0; Round < 3; ++Round)
    Drawn(Placed(u"abcabc", {.Box = {0, 0, 200, 100}}));
  // Three rounds of six characters draw 18 glyphs, but a, b and c are rasterised once each.
  EXPECT_EQ(SelectTypeface()->RasterisedGlyphCount(), 3u);
}

TEST(Fonts, MeasuringRasterisesNothingAndGivesTheAdvancesOfTheDrawnGlyphs) {
  // A face of its own starts with no rasterised glyphs, whatever other tests have drawn with the
  // shared one.
  const auto Face = raster::Typeface::FromMemory(FindEmbeddedFile(kEmbeddedFontName));
  ASSERT_NE(Face, nullptr);
  // A digit, a space, letters, an arrow, a control character and an ideograph.
  constexpr std::u32string_view kCharacters = U"1 W\u00DF\u2192\x1F\u4E2D";
  std::vector<int> Measured;
  for (const char32_t Character : kCharacters)
    Measured.push_back(Face->GetAdvance(Character, 20));
  EXPECT_EQ(Face->RasterisedGlyphCount(), 0u);
  EXPECT_EQ(Measured[0], kDigit);
  EXPECT_EQ(Measured[1], kSpace);
  EXPECT_EQ(Measured[5], 0);

  for (size_t Index = 0; Index < kCharacters.size(); ++Index)
    EXPECT_EQ(Face->GetGlyph(kCharacters[Index], 20).Advance, Measured[Index]) << Index;
  // All seven characters count, the space and the control character with its zero advance
  // included.
  EXPECT_EQ(Face->RasterisedGlyphCount(), kCharacters.size());
}

TEST(TextLayout, BreaksLines) {
  using Lines = std::vector<std::pair<size_t, size_t>>;
  using enum WrapMode;
  const struct {
    std::u16string_view Text;
    WrapMode Wrap;
    int Width;
    // Start and end index UTF-16 units, with the end excluded. A wrapped "12 34" gives {0, 2} and
    // {3, 5}, so the space at index 2 belongs to neither line. A break at the end of the text adds
    // an empty line such as {5, 5}.
    Lines Expected;
  } kCases[] = {
      {u"12 34", LinesAtWords, 4 * kDigit + kSpace, {{0, 5}}},
      {u"12 34", LinesAtWords, 4 * kDigit + kSpace - 1, {{0, 2}, {3, 5}}},
      {u"12   34", LinesAtWords, 2 * kDigit, {{0, 4}, {5, 7}}},
      {u"12345", LinesAtWords, 2 * kDigit + 1, {{0, 2}, {2, 4}, {4, 5}}},
      {u"12", LinesAtWords, 1, {{0, 1}, {1, 2}}},
      {u"1\n\n2\n", LinesAtWords, 100, {{0, 1}, {2, 2}, {3, 4}, {5, 5}}},
      {u"12 34", OneLineAtWord, 3 * kDigit, {{0, 2}}},
      {u"12345", LinesAtCharacters, 2 * kDigit + 1, {{0, 3}, {3, 5}}},
      {u"12345", OneLineAtCharacter, 2 * kDigit, {{0, 2}}},
      {u"\U0001F600\xD83D", LinesAtWords, 1, {{0, 2}, {2, 3}}},
      {u"12", LinesAtWords, 0, {}},
  };
  // At 23 pixels, word wrapping puts two digits (22) on a line, while character wrapping takes a
  // third because it begins at 22, inside the box. At 22 that digit would begin on the edge and is
  // left out. A line takes at least one character even at width 1, and a surrogate pair stays
  // whole, but width 0 gives no lines.
  for (const auto& Case : kCases) {
    Lines Found;
    const TEXT_LAYOUT Layout = Placed(Case.Text, {.Box = raster::ToRect({0, 0, Case.Width, 500}), .Wrap = Case.Wrap});
    for (const TEXT_LINE& Line : Layout.Lines)
      Found.emplace_back(Line.Start, Line.End);
    EXPECT_EQ(Found, Case.Expected) << "case " << &Case - kCases;
  }
}

TEST(TextLayout, AWordBreaksAfterAHyphenBeforeItIsCut) {
  using Lines = std::vector<std::pair<size_t, size_t>>;
  const auto LinesOf = [](std::u16string_view Text, int Width) {
    Lines Found;
    for (const TEXT_LINE& Line : Placed(Text, {.Box = raster::ToRect({0, 0, Width, 500})}).Lines)
      Found.emplace_back(Line.Start, Line.End);
    return Found;
  };
  // One pixel too narrow for the whole word, so it breaks after the hyphen at index 2, which stays
  // on the first line.
  const int Short = MeasureTextWidth(u"12-34", TestPaint()) - 1;
  EXPECT_EQ(LinesOf(u"12-34", Short), (Lines{{0, 3}, {3, 5}}));
  EXPECT_EQ(LinesOf(u"1 -234", MeasureTextWidth(u"1 -23", TestPaint())), (Lines{{0, 1}, {2, 6}}))
      << "a leading minus belongs to its number";
  // The space at index 3 is used although the hyphen at index 1 could also end a line.
  EXPECT_EQ(LinesOf(u"1-2 345", MeasureTextWidth(u"1-2 34", TestPaint())), (Lines{{0, 3}, {4, 7}}));
}

TEST(TextLayout, KeepsEveryLineThatBeginsInsideTheBox) {
  // 70 breaks make 71 empty lines. The low box keeps three of them and the high one keeps them
  // all.
  const std::u16string Text(70, u'\n');
  EXPECT_EQ(Placed(Text, {.Box = {0, 300, 50, 300 + 3 * kLineHeight}}).Lines.size(), 3u);
  EXPECT_EQ(Placed(Text, {.Box = {0, 0, 50, 100 * kLineHeight}}).Lines.size(), 71u);
}

TEST(TextLayout, AlignsEachLineAndTheBlock) {
  using enum TextAlignment;
  const auto Place = [](TextAlignment Where, float Height) {
    return Placed(u"1234\n12", {.Box = {0, 0, 301, Height}, .HorizontalAlignment = Where, .VerticalAlignment = Where})
        .Lines;
  };
  const int TopBaseline = Place(Top, 100)[0].Baseline;
  // The box is 301 wide, so the odd pixel is rounded away: (301 - 44) / 2 gives 128, which is 150
  // - 22.
  EXPECT_EQ(Place(Centre, 100)[0].Left, 150 - 2 * kDigit);
  EXPECT_EQ(Place(Centre, 100)[1].Left, 150 - kDigit);
  EXPECT_EQ(Place(Right, 100)[1].Left, 301 - 2 * kDigit);
  // Two lines take 48 of the 100 pixels, which leaves 26 above them when centred and 52 when at
  // the bottom.
  EXPECT_EQ(Place(Centre, 100)[0].Baseline, TopBaseline + 50 - kLineHeight);
  EXPECT_EQ(Place(Bottom, 100)[1].Baseline, TopBaseline + 100 - kLineHeight);
  EXPECT_EQ(Place(Centre, kLineHeight)[0].Baseline, TopBaseline) << "a text that is too tall shows its beginning";
}

TEST(TextLayout, ColourSequencesAreStrippedAndStayInStep) {
  const struct {
    std::u16string_view Source, Characters;
    // The index counts in the stripped text. Two sequences in a row therefore both report index 0,
    // in the order they were read.
    std::vector<std::pair<size_t, raster::Argb>> Changes;
  } kCases[] = {
      {u"a\\x1b[1;33;mb", u"ab", {{1, 0xFFFFF100}}},
      {u"\x1b[;31;m\x1b[;45;40mx\x1b[;99;my", u"xy", {{0, 0xFFFF0037}, {0, 0xFFFFFFFF}, {1, 0xFF000000}}},
      {u"\x1b[mx\x1b[1;33my", u"xy", {}},
      {u"\\x1b[12345678m\x1b[", u"\\x1b[12345678m\x1b[", {}},
  };
  // The escape may be the real character or its spelling as backslash, x, 1, b. Sequences such as
  // [m and [1;33m are stripped without a colour change, while [12345678m and an unfinished one
  // stay in the text.
  for (const auto& Case : kCases) {
    const COLOURED_TEXT Text = ParseColouredText(Case.Source);
    EXPECT_TRUE(Text.Characters == Case.Characters) << "case " << &Case - kCases;
    std::vector<std::pair<size_t, raster::Argb>> Changes;
    for (const auto [Index, Colour] : Text.Changes)
      Changes.emplace_back(Index, Colour);
    EXPECT_EQ(Changes, Case.Changes);
  }

  // The colour changes just before the break, so the second line repeats the same digits in
  // yellow, one line lower.
  const raster::Bitmap Image = Drawn(Placed(u"11\x1b[;33;m\n11", {.Box = {0, 0, 200, 100}}));
  EXPECT_EQ(AreaOf(Image, 0xFFFFF100), AreaOf(Image, raster::kWhite).Translated(0, kLineHeight));
  EXPECT_FALSE(AreaOf(Image, 0xFFFFF100).IsEmpty());
}

TEST(TextLayout, TheCaretAfterABreakStandsOnTheNextLine) {
  const struct {
    std::u16string_view Text;
    size_t Caret;
    int X, Line;
  } kCases[] = {{u"", 0, 0, 0}, {u"  \n", 2, 2 * kSpace, 0}, {u"  \n", 3, 0, 1}, {u"\n  ", 2, kSpace, 1}};
  for (const auto& Case : kCases) {
    // Spaces and breaks leave no pixels, so the white area is the caret alone: 1 wide and 16 high,
    // ending at the baseline. Even the empty text has a first line to stand on.
    const TEXT_LAYOUT Layout = Placed(Case.Text, {.Box = {0, 0, 200, 100}, .Caret = Case.Caret});
    EXPECT_EQ(AreaOf(Drawn(Layout), raster::kWhite),
              raster::IntRect::FromSize(Case.X, Layout.Lines[0].Baseline + Case.Line * kLineHeight - 16, 1, 16));
  }
}

TEST(TextLayout, FindsTheCaretForAPosition) {
  const TEXT_LAYOUT Layout = Placed(u"12\n3456", {.Box = {0, 0, 200, 100}});
  EXPECT_EQ(NearestCaretIndexAtX(Layout, 1, -9), 3u);
  EXPECT_EQ(NearestCaretIndexAtX(Layout, 1, kDigit + 5), 4u);
  EXPECT_EQ(NearestCaretIndexAtX(Layout, 1, kDigit + 6), 5u);
  EXPECT_EQ(NearestCaretIndexAtX(Layout, 0, 150), 2u);
  // Between two places the direction decides: at 12, Up takes the one at 22 and Down the one at
  // 11.
  EXPECT_EQ(CaretIndexAtX(Layout, CaretMove::Up, 1, kDigit + 1), 5u);
  EXPECT_EQ(CaretIndexAtX(Layout, CaretMove::Down, 1, kDigit + 1), 4u);
  EXPECT_EQ(CaretIndexAtX(Layout, CaretMove::Down, 1, 2 * kDigit), 5u);
  EXPECT_EQ(CaretIndexAtX(Layout, CaretMove::Down, 1, 150), 7u);
}

}  // namespace
