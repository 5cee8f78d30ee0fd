// The raster kit on one 1024 x 768 frame. Every figure is to be read against CopyFrame: an opaque frame may cost two
// copies, and a translucent layer six.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/raster/box_blur.h"
#include "platform/raster/canvas.h"
#include "toolkit/text/fonts.h"

namespace {

raster::Bitmap Frame(raster::Argb Colour) {
  raster::Bitmap Image(1024, 768);
  Image.Erase(Colour);
  return Image;
}

template <typename Step>
void DrawOnFrame(benchmark::State& State, Step Draw) {
  raster::Bitmap Target = Frame(raster::kBlack);
  raster::Canvas Canvas(Target);
  for ([[maybe_unused]] auto Round : State) {
    Draw(Canvas);
    benchmark::ClobberMemory();
  }
}

void CopyFrame(benchmark::State& State) {
  const raster::Bitmap Source = Frame(raster::kWhite);
  DrawOnFrame(State, [&](raster::Canvas& Canvas) {
    std::memcpy(Canvas.Target().Row(0), Source.Row(0), Source.Pixels().size_bytes());
  });
}

void BlendFrame(benchmark::State& State, raster::Argb Colour, bool MarkedOpaque, uint8_t Alpha) {
  raster::Bitmap Layer = Frame(Colour);
  Layer.SetOpaque(MarkedOpaque);
  DrawOnFrame(State, [&](raster::Canvas& Canvas) { Canvas.DrawBitmap(Layer, 0, 0, {.Alpha = Alpha}); });
}

void StretchFrame(benchmark::State& State) {
  const raster::Bitmap Source = Frame(0xFF204060);
  DrawOnFrame(State, [&](raster::Canvas& Canvas) {
    Canvas.DrawBitmapRect(Source, {0, 0, 800, 600}, {0, 0, 1024, 768});
  });
}

void BlurFrame(benchmark::State& State) {
  DrawOnFrame(State, [](raster::Canvas& Canvas) { raster::BoxBlur(Canvas.Target(), 10); });
}

void DrawCachedText(benchmark::State& State) {
  constexpr std::u16string_view kText = u"Above 4G Decoding: Enabled, at 3600 MHz";
  const raster::Paint Style{.Colour = raster::kWhite, .Face = SelectTypeface(), .TextSize = 18};
  for (const char16_t Character : kText)
    Style.Face->GetGlyph(Character, Style.TextSize);
  const size_t Cached = Style.Face->RasterisedGlyphCount();
  DrawOnFrame(State, [&](raster::Canvas& Canvas) { Canvas.DrawText(kText, {10, 30}, Style); });
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(kText.size()));
  State.counters["rasterised_again"] = static_cast<double>(Style.Face->RasterisedGlyphCount() - Cached);
}

BENCHMARK(CopyFrame);
BENCHMARK_CAPTURE(BlendFrame, MarkedOpaque, 0xFF204060, true, 255);
BENCHMARK_CAPTURE(BlendFrame, OpaquePixels, 0xFF204060, false, 255);
BENCHMARK_CAPTURE(BlendFrame, TranslucentPixels, 0x80204060, false, 255);
BENCHMARK_CAPTURE(BlendFrame, FadedOpaque, 0xFF204060, true, 128);
BENCHMARK_CAPTURE(BlendFrame, FadedTranslucent, 0x80204060, false, 128);
BENCHMARK(StretchFrame);
BENCHMARK(BlurFrame);
BENCHMARK(DrawCachedText);

}  // namespace
