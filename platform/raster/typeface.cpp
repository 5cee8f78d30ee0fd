#include "platform/raster/typeface.h"

#include <algorithm>

#include "platform/raster/freetype_library.h"

namespace raster {
namespace {

constexpr int kCodePointBits = 21;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kEndOfAlphabets = 0x2E80;  // ideographs and syllables fill their square, and must keep its shape
constexpr size_t kMaxCachedGlyphs = 16384;
// No honest glyph reaches further from its pen than this many ems.
constexpr int kMaxGlyphEms = 3;

int UsableSize(int Size) {
  return std::clamp(Size, 1, Typeface::kMaxTextSize);
}

float PixelsPerUnit(FT_Face Face, int Size) {
  return static_cast<float>(UsableSize(Size)) / static_cast<float>(Face->units_per_EM);
}

// Leaves the glyph in the face's slot, in font units.
bool LoadGlyph(FT_Face Face, char32_t Character) {
  return Character >= U' ' && FT_Load_Glyph(Face, FT_Get_Char_Index(Face, Character), FT_LOAD_NO_SCALE) == 0 &&
         Face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
}

float ExactAdvance(FT_Face Face, int Size) {
  return static_cast<float>(Face->glyph->metrics.horiAdvance) * PixelsPerUnit(Face, Size);
}

// Of the glyph just loaded.
int WholeAdvance(FT_Face Face, int Size) {
  return RoundToInt(ExactAdvance(Face, Size));
}

struct OutlineSink {
  Path Shape;
  Matrix ToPixels;

  static OutlineSink& Of(void* Context) { return *static_cast<OutlineSink*>(Context); }
  Point Map(const FT_Vector* At) const { return ToPixels.Map({static_cast<float>(At->x), static_cast<float>(At->y)}); }
};

constexpr FT_Outline_Funcs kOutlineCallbacks = {
    .move_to =
        [](const FT_Vector* To, void* Context) {
          OutlineSink& Sink = OutlineSink::Of(Context);
          Sink.Shape.MoveTo(Sink.Map(To));
          return 0;
        },
    .line_to =
        [](const FT_Vector* To, void* Context) {
          OutlineSink& Sink = OutlineSink::Of(Context);
          Sink.Shape.LineTo(Sink.Map(To));
          return 0;
        },
    .conic_to =
        [](const FT_Vector* Control, const FT_Vector* To, void* Context) {
          OutlineSink& Sink = OutlineSink::Of(Context);
          Sink.Shape.QuadTo(Sink.Map(Control), Sink.Map(To));
          return 0;
        },
    // TrueType has no cubic curves.
    .cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector*, void*) { return 1; },
    .shift = 0,
    .delta = 0,
};

// The loaded glyph, centred in its whole-pixel advance so that the rounding is shared by both of its sides.
Path LoadedOutline(FT_Face Face, int Size, float ScaleY) {
  const float Advance = ExactAdvance(Face, Size);
  const float Slack = static_cast<float>(RoundToInt(Advance)) - Advance;
  OutlineSink Sink{{}, {.ScaleX = PixelsPerUnit(Face, Size), .OffsetX = Slack / 2, .ScaleY = -ScaleY}};
  FT_Outline_Decompose(&Face->glyph->outline, &kOutlineCallbacks, &Sink);
  return std::move(Sink.Shape);
}

// Without hinting the tops of small letters smear over two rows, unless the x-height is made a whole number of pixels.
float WorkOutCrispVerticalScale(FT_Face Face, int Size) {
  const float Scale = PixelsPerUnit(Face, Size);
  if (!LoadGlyph(Face, U'x') || Face->glyph->metrics.horiBearingY <= 0)
    return Scale;
  const auto Height = static_cast<float>(Face->glyph->metrics.horiBearingY);
  return static_cast<float>(std::max(RoundToInt(Height * Scale + 0.1f), 1)) / Height;
}

// Blending ignores the display's gamma, which starves the thin strokes of light text on a dark ground.
void StrengthenEdges(Mask& Coverage) {
  const IntRect& Bounds = Coverage.Bounds();
  for (uint8_t& Level : std::span(Coverage.At(Bounds.Left, Bounds.Top), Coverage.At(Bounds.Left, Bounds.Bottom)))
    Level += MultiplyLevels(Level, kOpaque - Level) / 2;
}

Glyph RasteriseGlyph(FT_Face Face, char32_t Character, int Size, float ScaleY) {
  if (!LoadGlyph(Face, Character))
    return {};
  const IntRect Limit = IntRect{}.Inflated(kMaxGlyphEms * Size);
  Glyph Result{WholeAdvance(Face, Size), RasterisePath(LoadedOutline(Face, Size, ScaleY), Limit, true)};
  StrengthenEdges(Result.Coverage);
  return Result;
}

}  // namespace

std::unique_ptr<Typeface> Typeface::FromMemory(std::span<const uint8_t> Data) {
  FT_Face Face = nullptr;
  if (FT_New_Memory_Face(FreeTypeLibrary(), Data.data(), static_cast<FT_Long>(Data.size()), 0, &Face) != 0)
    return nullptr;
  std::unique_ptr<Typeface> Result(new Typeface(Face));
  if (!FT_IS_SCALABLE(Face) || Face->units_per_EM == 0)
    return nullptr;
  return Result;
}

Typeface::~Typeface() {
  FT_Done_Face(mFace);
}

FontMetrics Typeface::Metrics(int Size) const {
  const auto ToPixels = [&](int Units) { return static_cast<float>(Units) * PixelsPerUnit(mFace, Size); };
  return {.Ascent = ToPixels(-mFace->ascender),
          .Descent = ToPixels(-mFace->descender),
          .Leading = ToPixels(std::max(mFace->height - mFace->ascender + mFace->descender, 0))};
}

bool Typeface::HasGlyph(char32_t Character) const {
  return FT_Get_Char_Index(mFace, Character) != 0;
}

// A new entry knows only the advance.
Typeface::CacheEntry& Typeface::FindOrAdd(char32_t Character, int Size) {
  const uint32_t Key = static_cast<uint32_t>(Size) << kCodePointBits | std::min(Character, kLastCodePoint);
  auto Place = std::partition_point(mCache.begin(), mCache.end(), [Key](const auto& Entry) { return Entry.Key < Key; });
  if (Place != mCache.end() && Place->Key == Key)
    return *Place;

  if (mCache.size() == kMaxCachedGlyphs) {
    mCache.clear();
    Place = mCache.end();
  }
  const int Advance = LoadGlyph(mFace, Character) ? WholeAdvance(mFace, Size) : 0;
  return *mCache.insert(Place, {Key, Advance, nullptr});
}

float Typeface::CrispVerticalScale(int Size) {
  float& Scale = mCrispScales[Size];
  if (Scale == 0)
    Scale = WorkOutCrispVerticalScale(mFace, Size);
  return Scale;
}

const Glyph& Typeface::GetGlyph(char32_t Character, int Size) {
  Size = UsableSize(Size);
  CacheEntry& Entry = FindOrAdd(Character, Size);
  if (!Entry.Value) {
    const float ScaleY = Character < kEndOfAlphabets ? CrispVerticalScale(Size) : PixelsPerUnit(mFace, Size);
    ++mRasterisedCount;
    Entry.Value = std::make_unique<Glyph>(RasteriseGlyph(mFace, Character, Size, ScaleY));
  }
  return *Entry.Value;
}

int Typeface::GetAdvance(char32_t Character, int Size) {
  return FindOrAdd(Character, UsableSize(Size)).Advance;
}

Path Typeface::GetOutline(char32_t Character, int Size) {
  return LoadGlyph(mFace, Character) ? LoadedOutline(mFace, Size, PixelsPerUnit(mFace, Size)) : Path();
}

char32_t TakeCodePoint(std::u16string_view& Text) {
  constexpr char16_t kHighSurrogate = 0xD800, kLowSurrogate = 0xDC00, kPayload = 0x03FF;
  const char16_t First = Text.front();
  Text.remove_prefix(1);
  if ((First & ~kPayload) != kHighSurrogate || Text.empty() || (Text.front() & ~kPayload) != kLowSurrogate)
    return First;
  const char16_t Second = Text.front();
  Text.remove_prefix(1);
  return 0x10000 + ((First & kPayload) << 10 | (Second & kPayload));
}

int GlyphAdvance(char32_t Character, const Paint& Style) {
  return Style.Face != nullptr ? Style.Face->GetAdvance(Character, Style.TextSize) : 0;
}

FontMetrics MetricsOf(const Paint& Style) {
  return Style.Face != nullptr ? Style.Face->Metrics(Style.TextSize) : FontMetrics{};
}

}  // namespace raster
