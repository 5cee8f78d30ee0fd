// A TrueType font and the cache of its rasterised glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/raster/mask.h"
#include "platform/raster/path.h"

struct FT_FaceRec_;

namespace raster {

// Pixels from the baseline, downwards: the ascent is negative.
struct FontMetrics {
  float Ascent = 0;
  float Descent = 0;
  float Leading = 0;
};

struct Glyph {
  int Advance = 0;  // whole pixels, so that a text is exactly as wide as the sum of its characters
  Mask Coverage;    // around the pen's position on the baseline
};

class Typeface {
 public:
  static constexpr int kMaxTextSize = 512;

  // Null when the bytes are not a usable font. They are not copied and must outlive the typeface.
  static std::unique_ptr<Typeface> FromMemory(std::span<const uint8_t> Data);
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;
  ~Typeface();

  FontMetrics Metrics(int Size) const;
  bool HasGlyph(char32_t Character) const;

  // Rasterised on first use, and valid until the next call. A character that the font lacks gives its missing-glyph
  // picture, and a control character nothing.
  const Glyph& GetGlyph(char32_t Character, int Size);
  // The glyph's advance, without rasterising it: labels are measured long before they are drawn, and many never are.
  int GetAdvance(char32_t Character, int Size);
  // The same glyph as a shape, for scaled and rotated text.
  Path GetOutline(char32_t Character, int Size);

  size_t RasterisedGlyphCount() const { return mRasterisedCount; }

 private:
  struct CacheEntry {
    uint32_t Key;
    int Advance;
    std::unique_ptr<Glyph> Value;  // null until the glyph is first drawn
  };

  explicit Typeface(FT_FaceRec_* Face) : mFace(Face) {}

  CacheEntry& FindOrAdd(char32_t Character, int Size);
  float CrispVerticalScale(int Size);

  FT_FaceRec_* mFace;
  std::vector<CacheEntry> mCache;  // sorted by key
  // By text size; 0 until worked out.
  std::vector<float> mCrispScales = std::vector<float>(kMaxTextSize + 1);
  size_t mRasterisedCount = 0;
};

// Takes the first character off a text that is not empty. A lone surrogate stands for itself.
char32_t TakeCodePoint(std::u16string_view& Text);

// The pixels by which a character moves the pen; 0 for a paint without a typeface.
int GlyphAdvance(char32_t Character, const Paint& Style);
FontMetrics MetricsOf(const Paint& Style);

}  // namespace raster
