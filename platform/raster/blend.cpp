#include "platform/raster/blend.h"

#include <emmintrin.h>

namespace raster {
namespace {

// Four pixels, or eight 16-bit lanes. Weights count 256ths, so that a shift takes the place of a division, and each
// pixel has its weight in both of its lanes.
using Quad = __m128i;

constexpr int kQuadPixels = 4;
constexpr int kFullWeight = 256;

Quad Load(const Pixel* From) {
  return _mm_loadu_si128(reinterpret_cast<const Quad*>(From));
}
void Store(Pixel* To, Quad Value) {
  _mm_storeu_si128(reinterpret_cast<Quad*>(To), Value);
}
Quad Repeat(Pixel Value) {
  return _mm_set1_epi32(static_cast<int>(Value));
}
Pixel First(Quad Value) {
  return static_cast<Pixel>(_mm_cvtsi128_si32(Value));
}

// Four pixels as two words of general registers. An emulator runs their tests inline, where each vector compare
// and mask extraction costs it a call.
struct QuadWords {
  explicit QuadWords(const Pixel* From) {
    __builtin_memcpy(&Low, From, sizeof(Low));
    __builtin_memcpy(&High, From + 2, sizeof(High));
  }

  bool IsOpaque() const {
    constexpr uint64_t kAlphas = 0xFF000000'FF000000;
    return (Low & High & kAlphas) == kAlphas;
  }
  bool IsTransparent() const { return (Low | High) == 0; }

  uint64_t Low;
  uint64_t High;
};

// A weight of 1 is still too little to change a pixel.
Quad ToWeights(Quad Levels) {
  return _mm_add_epi16(Levels, _mm_set1_epi16(1));
}

// Channels times their weights: blue and red in one, green and alpha in the other.
struct Products {
  Products(Quad Value, Quad Weights)
      : Even(_mm_mullo_epi16(_mm_and_si128(Value, _mm_set1_epi16(0xFF)), Weights)),
        Odd(_mm_mullo_epi16(_mm_srli_epi16(Value, 8), Weights)) {}

  Quad ToPixels() const { return _mm_or_si128(_mm_srli_epi16(Even, 8), _mm_andnot_si128(_mm_set1_epi16(0xFF), Odd)); }

  Quad Even;
  Quad Odd;
};

// The weights of what shows through pixels.
Quad Remainder(Quad Over) {
  constexpr int kOddLanes = _MM_SHUFFLE(3, 3, 1, 1);
  const Quad Alphas = _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_srli_epi16(Over, 8), kOddLanes), kOddLanes);
  return _mm_sub_epi16(_mm_set1_epi16(kFullWeight), Alphas);
}

// The same as the next at full weight, and cheaper.
Quad Blend(Quad Under, Quad Over) {
  return _mm_adds_epu8(Over, Products(Under, Remainder(Over)).ToPixels());
}

Quad Blend(Quad Under, Quad Over, Quad Weights) {
  Products Sums(Over, Weights);
  const Products Through(Under, Remainder(Sums.Odd));
  Sums.Even = _mm_adds_epu16(Sums.Even, Through.Even);
  Sums.Odd = _mm_adds_epu16(Sums.Odd, Through.Odd);
  return Sums.ToPixels();
}

void BlendInto(Pixel* Target, const Pixel* Source) {
  const QuadWords Over(Source);
  if (Over.IsOpaque())
    Store(Target, Load(Source));
  else if (!Over.IsTransparent())
    Store(Target, Blend(Load(Target), Load(Source)));
}

void BlendOne(Pixel& Target, Pixel Over, uint8_t Level) {
  Target = First(Blend(Repeat(Target), Repeat(Over), ToWeights(_mm_set1_epi16(Level))));
}

// Four coverage levels in one word.
constexpr int32_t kFullLevels = -1;
int32_t LevelsAt(const uint8_t* Coverage) {
  int32_t Levels;
  __builtin_memcpy(&Levels, Coverage, sizeof(Levels));
  return Levels;
}

Quad WeightsOf(int32_t Levels) {
  const Quad Words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(Levels), _mm_setzero_si128());
  return ToWeights(_mm_unpacklo_epi16(Words, Words));
}

}  // namespace

void FillRow(Pixel* Target, Pixel Value, int Count) {
  const Quad Values = Repeat(Value);
  int X = 0;
  for (; X + kQuadPixels <= Count; X += kQuadPixels)
    Store(Target + X, Values);
  for (; X < Count; ++X)
    Target[X] = Value;
}

void BlendColourRow(Pixel* Target, Pixel Value, int Count) {
  if (AlphaOf(Value) == kOpaque)
    return FillRow(Target, Value, Count);
  const Quad Values = Repeat(Value);
  int X = 0;
  for (; X + kQuadPixels <= Count; X += kQuadPixels)
    Store(Target + X, Blend(Load(Target + X), Values));
  for (; X < Count; ++X)
    BlendOne(Target[X], Value, kOpaque);
}

void BlendRow(Pixel* Target, const Pixel* Source, int Count, uint8_t Alpha) {
  int X = 0;
  if (Alpha == kOpaque) {
    for (; X + kQuadPixels <= Count; X += kQuadPixels)
      BlendInto(Target + X, Source + X);
  } else {
    const Quad Weights = ToWeights(_mm_set1_epi16(Alpha));
#pragma GCC unroll 2
    for (; X + kQuadPixels <= Count; X += kQuadPixels)
      Store(Target + X, Blend(Load(Target + X), Load(Source + X), Weights));
  }
  for (; X < Count; ++X)
    BlendOne(Target[X], Source[X], Alpha);
}

void BlendMaskedRow(Pixel* Target, const Pixel* Source, const uint8_t* Coverage, int Count) {
  int X = 0;
  for (; X + kQuadPixels <= Count; X += kQuadPixels) {
    const int32_t Levels = LevelsAt(Coverage + X);
    if (Levels == kFullLevels)
      BlendInto(Target + X, Source + X);
    else if (Levels != 0)
      Store(Target + X, Blend(Load(Target + X), Load(Source + X), WeightsOf(Levels)));
  }
  for (; X < Count; ++X) {
    if (Coverage[X] != 0)
      BlendOne(Target[X], Source[X], Coverage[X]);
  }
}

// Glyphs are mostly empty or solid, and the colour stays put, so a solid quad costs one store and an empty one nothing.
void BlendMaskedColourRow(Pixel* Target, Pixel Value, const uint8_t* Coverage, int Count) {
  if (Value == kTransparent)
    return;
  const Quad Values = Repeat(Value);
  const bool Opaque = AlphaOf(Value) == kOpaque;
  int X = 0;
  for (; X + kQuadPixels <= Count; X += kQuadPixels) {
    const int32_t Levels = LevelsAt(Coverage + X);
    if (Levels == 0)
      continue;
    if (Levels != kFullLevels)
      Store(Target + X, Blend(Load(Target + X), Values, WeightsOf(Levels)));
    else if (Opaque)
      Store(Target + X, Values);
    else
      Store(Target + X, Blend(Load(Target + X), Values));
  }
  for (; X < Count; ++X) {
    if (Coverage[X] != 0)
      BlendOne(Target[X], Value, Coverage[X]);
  }
}

}  // namespace raster
