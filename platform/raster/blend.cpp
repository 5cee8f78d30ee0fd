#include "platform/raster/blend.h"

#include <emmintrin.h>

namespace raster {
namespace {

using Quad = __m128i;  // four pixels, or eight 16-bit channels
constexpr int kQuadPixels = 4;
constexpr int kAlphaBytes = 0x8888;  // in a mask of one bit to the byte

Quad Load(const Pixel* From) {
  return _mm_loadu_si128(reinterpret_cast<const Quad*>(From));
}
void Store(Pixel* To, Quad Value) {
  _mm_storeu_si128(reinterpret_cast<Quad*>(To), Value);
}
Quad Repeat(Pixel Value) {
  return _mm_set1_epi32(static_cast<int>(Value));
}

bool IsOpaque(Quad Value) {
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(Value, _mm_set1_epi8(-1))) & kAlphaBytes) == kAlphaBytes;
}

bool IsTransparent(Quad Value) {
  return _mm_movemask_epi8(_mm_cmpeq_epi8(Value, _mm_setzero_si128())) == 0xFFFF;
}

// MultiplyLevels in each 16-bit lane.
Quad Multiply(Quad Channels, Quad Factors) {
  return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(Channels, Factors), _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Factors holds each pixel's factor in both of its 16-bit halves.
Quad Scale(Quad Value, Quad Factors) {
  const Quad Even = Multiply(_mm_and_si128(Value, _mm_set1_epi16(0xFF)), Factors);
  const Quad Odd = Multiply(_mm_srli_epi16(Value, 8), Factors);
  return _mm_or_si128(Even, _mm_slli_epi16(Odd, 8));
}

Quad Blend(Quad Under, Quad Over) {
  const Quad Remainder = _mm_srli_epi32(_mm_xor_si128(Over, _mm_set1_epi8(-1)), 24);
  return _mm_add_epi32(Over, Scale(Under, _mm_or_si128(Remainder, _mm_slli_epi32(Remainder, 16))));
}

void BlendInto(Pixel* Target, Quad Over) {
  if (IsOpaque(Over))
    Store(Target, Over);
  else if (!IsTransparent(Over))
    Store(Target, Blend(Load(Target), Over));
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
    Target[X] = BlendPixel(Target[X], Value);
}

void BlendRow(Pixel* Target, const Pixel* Source, int Count, uint8_t Alpha) {
  int X = 0;
  if (Alpha == kOpaque) {
    for (; X + kQuadPixels <= Count; X += kQuadPixels)
      BlendInto(Target + X, Load(Source + X));
  } else {
    const Quad Factors = _mm_set1_epi16(Alpha);
    for (; X + kQuadPixels <= Count; X += kQuadPixels) {
      if (const Quad Over = Load(Source + X); !IsTransparent(Over))
        Store(Target + X, Blend(Load(Target + X), Scale(Over, Factors)));
    }
  }
  for (; X < Count; ++X)
    Target[X] = BlendPixel(Target[X], ScalePixel(Source[X], Alpha));
}

void BlendMaskedRow(Pixel* Target, const Pixel* Source, const uint8_t* Coverage, int Count) {
  int X = 0;
  for (; X + kQuadPixels <= Count; X += kQuadPixels) {
    int32_t Levels;
    __builtin_memcpy(&Levels, Coverage + X, sizeof(Levels));
    if (Levels == -1) {
      BlendInto(Target + X, Load(Source + X));
    } else if (Levels != 0) {
      const Quad Words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(Levels), _mm_setzero_si128());
      Store(Target + X, Blend(Load(Target + X), Scale(Load(Source + X), _mm_unpacklo_epi16(Words, Words))));
    }
  }
  for (; X < Count; ++X)
    Target[X] = BlendPixel(Target[X], ScalePixel(Source[X], Coverage[X]));
}

}  // namespace raster
