/*
 * Draws on small bitmaps through Canvas and checks the pixels against geometry, simple formulas or
 * a second drawing. DrawSampler puts shapes, gradients, bitmaps, text and transforms into one
 * picture, which serves both the tiling test and the test of bitmaps that cannot be created. Other
 * tests measure covered area, blur profiles, gradients, filters and repeated shapes. BoxBlur is
 * tested on its own at the end. Colours are given with straight alpha, while bitmaps hold
 * premultiplied pixels, so expected values are in the latter form.
 */
#include "platform/raster/canvas.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <random>

#include "platform/raster/box_blur.h"
#include "platform/raster/typeface.h"
#include "platform/uefi/services.h"
#include "tests/host/rig/display.h"
#include "toolkit/text/fonts.h"

namespace raster {
namespace {

constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kGreen = 0xFF00FF00;
constexpr Argb kBlue = 0xFF0000FF;
// Four rows of five factors, one row each for red, green, blue and alpha. Red takes its value from
// the third input, blue, and blue from the first.
constexpr ColourMatrix kSwapRedAndBlue = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};

Bitmap FromColours(int Width, std::initializer_list<Argb> Colours) {
  // The height follows from the number of colours, so four colours at width 2 make two rows. The
  // count should be a multiple of the width.
  Bitmap Image(Width, static_cast<int>(Colours.size()) / Width);
  std::transform(Colours.begin(), Colours.end(), Image.Pixels().begin(), Premultiply);
  return Image;
}

std::vector<Pixel> PixelsOf(const Bitmap& Image) {
  return {Image.Pixels().begin(), Image.Pixels().end()};
}

// In pixels, counting partly covered ones in part.
double InkedArea(const Bitmap& Image) {
  // A fresh bitmap is transparent, so the sum of alphas measures what was drawn: two half-covered
  // pixels count as about one.
  double Area = 0;
  for (const Pixel Value : Image.Pixels())
    Area += AlphaOf(Value) / 255.0;
  return Area;
}

// Every operation of the kit, overlapping.
void DrawSampler(Canvas& Target) {
  const Bitmap Tile = FromColours(2, {kRed, kGreen, 0x800000FF, kWhite});
  const Paint Ink{.Colour = 0xE0FFFFFF, .AntiAlias = true, .Face = SelectTypeface(), .TextSize = 18};
  Target.Fill(0xFF101820);
  for (const int Style : {0, 1, 2, 3}) {
    const Rect Box = Rect::FromSize(20 + 90.0f * static_cast<float>(Style), 15, 60, 40);
    Target.DrawRoundRect(Box, 9, {.Colour = 0xFF1CECFE, .AntiAlias = true, .Blur = {8, static_cast<BlurStyle>(Style)}});
  }
  Target.DrawRoundRect({10.5f, 70.5f, 390.5f, 290.5f}, 14, {kWhite, true, PaintStyle::Stroke, 1});
  Target.DrawRect({20, 80, 380, 92}, {.Gradient = RadialGradient{{200, 86}, 180, kRed, kTransparent}});
  // The repeated point makes a segment of no length, which has no direction for the stroke to
  // follow.
  const Point Curve[] = {{20, 160}, {70, 105}, {70, 105}, {130, 150}, {190, 110}};
  Target.DrawPolyline(Curve, {.Colour = 0x8000FF00, .AntiAlias = true, .StrokeWidth = 7});
  Target.DrawPolyline(Curve, {.Colour = kWhite});
  Target.DrawBitmapRect(Tile, Tile.Bounds(), {210, 100, 280, 160}, {.Alpha = 200, .Filter = &kSwapRedAndBlue});
  for (const int Size : {10, 12, 14, 16, 20}) {
    Target.DrawText(u"Advanced Mode 3600 MHz Язык", {20, 85 + 9.5f * static_cast<float>(Size)},
                    {.Colour = kWhite, .Face = Ink.Face, .TextSize = Size});
  }
  const SavedState Saved(Target);
  Target.Rotate(27, {335, 150});
  Target.DrawBitmapRect(Tile, Tile.Bounds(), {305, 110, 365, 160});
  Target.ClipRect({300, 165, 380, 200});
  Target.Fill(0x60FFFF00);
  Target.Scale(1.25f, 1.25f);
  Target.DrawText(u"Turned away", {243, 153}, Ink);
}

TEST(Canvas, DrawingTileByTileEqualsDrawingAtOnce) {
  Bitmap Whole(400, 300), Tiled(400, 300);
  Canvas WholeCanvas(Whole), TiledCanvas(Tiled);
  DrawSampler(WholeCanvas);
  // Tiles of 37 by 23 do not divide 400 by 300 evenly, so seams cut through shapes at many
  // offsets. The last column is 30 pixels wide and the last row 1 high.
  for (float Y = 0; Y < 300; Y += 23) {
    for (float X = 0; X < 400; X += 37) {
      // The clip must end with each round. Left in place, it would combine with the next tile's
      // clip and shut out the drawing.
      const SavedState Saved(TiledCanvas);
      TiledCanvas.ClipRect(Rect::FromSize(X, Y, 37, 23));
      DrawSampler(TiledCanvas);
    }
  }
  EXPECT_TRUE(PixelsOf(Whole) == PixelsOf(Tiled));

  auto* Display = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  Display->Blt(Display, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(Whole.Row(0)), EfiBltBufferToVideo, 0, 0, 0, 0,
               400, 300, 0);
  rig::SaveScreenshot("raster_sampler");
}

TEST(Canvas, BlendingIsWithinRoundingOfTheSourceOverFormula) {
  std::mt19937 Random(1);
  // An odd width leaves a remainder however many pixels are blended at a time.
  Bitmap Over(1001, 1), Target(1001, 1);
  for (const uint8_t Alpha : {255, 128, 1}) {
    for (Bitmap* Image : {&Over, &Target})
      std::generate_n(Image->Row(0), Image->Width(), [&] { return Premultiply(Random()); });
    // Runs of empty and opaque pixels are placed among the random ones to reach any shortcuts for
    // them.
    Over.Erase({100, 0, 120, 1}, kTransparent);
    Over.Erase({120, 0, 140, 1}, kRed);
    const std::vector<Pixel> Under = PixelsOf(Target);
    Canvas(Target).DrawBitmap(Over, 0, 0, {.Alpha = Alpha});
    for (int X = 0; X < Target.Width(); ++X) {
      const Pixel Source = Over.Row(0)[X];
      for (const auto Channel : {AlphaOf, RedOf, GreenOf, BlueOf}) {
        const double Share = Alpha / 255.0;
        // The plain source-over formula in floating point. The tolerance allows for integer
        // rounding in the blend, where the exact test of the rows does not.
        ASSERT_NEAR(Channel(Target.Row(0)[X]),
                    Channel(Source) * Share + Channel(Under[X]) * (1 - AlphaOf(Source) * Share / 255), 1.5);
      }
    }
  }
}

TEST(Canvas, ShapesCoverTheirGeometricArea) {
  static constexpr Paint kSmooth{.AntiAlias = true};
  static constexpr Paint kThick{.AntiAlias = true, .Style = PaintStyle::Stroke, .StrokeWidth = 4};
  static constexpr Point kCorner[] = {{10, 10}, {50, 10}, {50, 50}};
  const struct {
    void (*Draw)(Canvas&);
    double Area;
  } kCases[] = {
      {[](Canvas& On) {
         // Smooth edges count in part: 20.5 - 10.25 = 10.25 wide, times 20 high.
         On.DrawRect({10.25f, 10, 20.5f, 30}, kSmooth);
       },
       205},
      {[](Canvas& On) {
         // Without smoothing a pixel is filled or not, according to its centre. Columns 10 to 20
         // have centres between 10.25 and 20.75, which makes 11 * 20.
         On.DrawRect({10.25f, 10, 20.75f, 30}, {});
       },
       220},
      {[](Canvas& On) {
         // The huge coordinate must be clipped before it is turned into an integer; what remains
         // is 10 by 10.
         On.DrawRect({-1e30f, -5, 10, 10}, kSmooth);
       },
       100},
      {[](Canvas& On) {
         // The stroke lies half on each side of the edge, so a 40-pixel box is 44 outside and 36
         // inside.
         On.DrawRect({10, 10, 50, 50}, kThick);
       },
       44 * 44 - 36 * 36},
      {[](Canvas& On) {
         // A radius of 99 is limited to half the box, 20, which makes a circle.
         On.DrawRoundRect({10, 10, 50, 50}, 99, kSmooth);
       },
       400 * std::numbers::pi},
      {[](Canvas& On) {
         // The ring runs from radius 18 to 22: 484 - 324 = 160, times pi.
         On.DrawRoundRect({10, 10, 50, 50}, 20, kThick);
       },
       160 * std::numbers::pi},
      {[](Canvas& On) {
         // Blurring spreads the ink without adding or losing any, so the area is still 20 * 20.
         On.DrawRect({20, 20, 40, 40}, {.Blur = {9}});
       },
       400},
      {[](Canvas& On) {
         // The line is 30 across and 40 down, so 50 long, and 4 wide.
         On.DrawLine({10, 10}, {40, 50}, kThick);
       },
       200},
      {[](Canvas& On) {
         // A default line is one pixel thick and has one pixel for each of its 40 steps down, plus
         // the starting one.
         On.DrawLine({10, 10}, {40, 50}, {});
       },
       41},
      {[](Canvas& On) { On.DrawPolyline(kCorner, kThick); }, 320 - 4 + 2},
  };
  for (const auto& Case : kCases) {
    Bitmap Image(64, 64);
    Canvas Target(Image);
    Case.Draw(Target);
    // Half a percent is allowed. In the polyline case, two arms of 160 overlap in a 2 by 2 square,
    // which is counted once, and the bevelled corner adds a triangle of 2.
    EXPECT_NEAR(InkedArea(Image), Case.Area, Case.Area / 200) << "case " << &Case - kCases;
  }
}

// Shapes that widgets draw again and again may be kept, but never stand in for one drawn another way.
TEST(Canvas, AShapeDrawnAgainLooksTheSameAsWhenItWasFirstDrawn) {
  const Rect Box{3.5f, 2.5f, 57.5f, 27.5f};
  const auto Draw = [&](bool AntiAlias, std::optional<Rect> Clip = std::nullopt) {
    Bitmap Image(64, 32);
    Canvas Target(Image);
    if (Clip)
      Target.ClipRect(*Clip);
    Target.DrawRoundRect(Box, 8, {.Colour = kWhite, .AntiAlias = AntiAlias});
    return PixelsOf(Image);
  };
  // The three variants are first drawn one after another and then repeated. A stored shape that
  // was looked up without regard to smoothing or clip would show up as a mismatch.
  const std::vector<Pixel> Smooth = Draw(true);
  const std::vector<Pixel> Hard = Draw(false);
  const std::vector<Pixel> LeftHalf = Draw(true, Rect{0, 0, 32, 32});
  EXPECT_NE(Smooth, Hard);
  EXPECT_NE(Smooth, LeftHalf);
  EXPECT_EQ(Draw(true), Smooth);
  EXPECT_EQ(Draw(false), Hard);
  EXPECT_EQ(Draw(true, Rect{0, 0, 32, 32}), LeftHalf);
}

TEST(Canvas, BlurStylesDifferInsideAndOutsideTheEdge) {
  // The edge lies between columns 14 and 15. The normal blur is symmetrical about it, so the two
  // values add up to 255: 148 + 107.
  const struct {
    BlurStyle Style;
    int Inside, Outside;
  } kCases[] = {{BlurStyle::Normal, 148, 107},
                {BlurStyle::Solid, 255, 107},
                {BlurStyle::Outer, 0, 107},
                {BlurStyle::Inner, 148, 0}};
  for (const auto& Case : kCases) {
    Bitmap Image(60, 60);
    Canvas(Image).DrawRect({15, 15, 45, 45}, {.Blur = {6, Case.Style}});
    EXPECT_NEAR(AlphaOf(Image.Row(30)[15]), Case.Inside, 1);
    EXPECT_NEAR(AlphaOf(Image.Row(30)[14]), Case.Outside, 1);
    // Seven pixels outside the edge the blur of 6 must have ended completely, for every style.
    EXPECT_EQ(Image.Row(30)[8], 0u);
  }
}

TEST(Canvas, RadialGradientFadesWithDistance) {
  Bitmap Image(101, 101);
  Canvas(Image).DrawRect({0, 0, 101, 101}, {.Gradient = RadialGradient{{0.5f, 0.5f}, 100, kWhite, kBlack}});
  EXPECT_EQ(Image.Row(0)[0], kWhite);
  // The gradient is centred on the middle of pixel (0, 0). This pixel is 40 and 30 away, a
  // distance of 50 out of 100, so halfway to black. Pixel (90, 90) is about 127 away and takes the
  // end colour.
  EXPECT_NEAR(RedOf(Image.Row(30)[40]), 128, 2);
  EXPECT_EQ(Image.Row(90)[90], kBlack);
}

TEST(Canvas, BitmapsAreTurnedStretchedAndFiltered) {
  const Bitmap Tile = FromColours(2, {kRed, kGreen, kBlue, kWhite});
  Bitmap Turned(2, 2);
  Canvas Target(Turned);
  Target.Rotate(90, {1, 1});
  Target.DrawBitmap(Tile, 0, 0);
  // A clockwise quarter turn: the left column, blue below red, becomes the top row read from left
  // to right.
  EXPECT_EQ(PixelsOf(Turned), (std::vector{kBlue, kRed, kWhite, kGreen}));

  Bitmap Stretched(4, 1);
  Canvas(Stretched).DrawBitmapRect(Tile, {0, 0, 2, 1}, {0, 0, 4, 1});
  // The four target centres fall at 0.25, 0.75, 1.25 and 1.75 in the source. The outer two are
  // held at the edge colours, and the inner ones mix 3 to 1, giving 0xBF and 0x3F.
  EXPECT_EQ(PixelsOf(Stretched), (std::vector<Pixel>{kRed, 0xFFBF3F00, 0xFF3FBF00, kGreen}));

  Bitmap Filtered(2, 1);
  Canvas(Filtered).DrawBitmap(FromColours(2, {kRed, 0x80FF0000}), 0, 0, {.Filter = &kSwapRedAndBlue});
  // The half-transparent red becomes blue and is stored premultiplied, so its blue channel is 0x80
  // and not 0xFF.
  EXPECT_EQ(PixelsOf(Filtered), (std::vector<Pixel>{kBlue, 0x80000080}));
}

TEST(Canvas, ImpossibleBitmapsAreEmptyAndIgnoreDrawing) {
  // Multiplying 1 << 30 by itself does not fit 32 bits, so the size has to be checked before it is
  // used. Drawing on the empty result must simply do nothing.
  for (const int Side : {-1, 0, 10000, 1 << 30}) {
    Bitmap Image(Side, Side);
    EXPECT_TRUE(Image.IsEmpty());
    Canvas Target(Image);
    DrawSampler(Target);
  }
}

TEST(BoxBlur, SpreadsAPixelOverASquareAndRepeatsTheEdges) {
  Bitmap Image(40, 40);
  // The white pixel and the green corner are too far apart to affect each other with a radius of
  // 2.
  Image.Row(20)[20] = kWhite;
  Image.Row(39)[0] = kGreen;
  BoxBlur(Image, 2);
  for (int Y = 10; Y < 30; ++Y) {
    // The pixel is shared by 5 by 5 neighbours: 255 / 5 = 51, then 51 / 5 = 10, which is 0x0A. The
    // surroundings began transparent, so the blur also makes the result opaque.
    for (int X = 10; X < 30; ++X)
      ASSERT_EQ(Image.Row(Y)[X], std::abs(X - 20) <= 2 && std::abs(Y - 20) <= 2 ? 0xFF0A0A0A : kBlack);
  }
  // At the corner, three of the five samples in each direction repeat the green pixel. That gives
  // 153 after one direction and 91 after both, rounding down each time.
  EXPECT_EQ(Image.Row(39)[0], PackArgb(255, 0, 255 * 3 / 5 * 3 / 5, 0));
}

}  // namespace
}  // namespace raster
