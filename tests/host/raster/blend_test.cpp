/*
 * Compares the row blending functions with a slow formula that handles one channel at a time, and
 * requires exactly equal pixels. Reference holds that formula, and both tests use it. The first
 * test covers a single colour drawn through a coverage mask, by the special row function and by
 * the general one. The second covers whole layers blended at one alpha. Both run many short
 * lengths, since a row's start and end are where fast code tends to differ.
 */
#include "platform/raster/blend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace raster {
namespace {

// One channel of a pixel blended at a coverage level, worked out channel by channel: the weight counts 256ths, and
// a sum that overflows 16 bits saturates.
uint32_t BlendedChannel(uint32_t Over, uint32_t Under, uint32_t OverAlpha, uint8_t Level) {
  // Level 255 becomes weight 256, which is full strength. An opaque colour then leaves 1/256 of
  // what is under it, and the final shift discards that, so the result is exactly the colour.
  const uint32_t Weight = Level + 1u;
  const uint32_t Through = 256 - (OverAlpha * Weight >> 8);
  // Rounding down in Through can push the sum over the limit. With Over and OverAlpha 13, Under
  // 255 and Level 58, the weight is 59 and Through is 254. The sum is 767 + 64,770 = 65,537, which
  // would shift down to 256 and no longer fit a channel. The cap makes it 255.
  return std::min(Over * Weight + Under * Through, 0xFFFFu) >> 8;
}

Pixel Reference(Pixel Under, Pixel Over, uint8_t Level) {
  // The formula would give the same answer, as a weight of 1 adds less than 256 before the shift.
  if (Level == 0)
    return Under;
  const uint32_t Alpha = AlphaOf(Over);
  return PackArgb(BlendedChannel(AlphaOf(Over), AlphaOf(Under), Alpha, Level),
                  BlendedChannel(RedOf(Over), RedOf(Under), Alpha, Level),
                  BlendedChannel(GreenOf(Over), GreenOf(Under), Alpha, Level),
                  BlendedChannel(BlueOf(Over), BlueOf(Under), Alpha, Level));
}

TEST(Blend, MaskedColourRowsMatchThePlainFormulaAndTheGeneralRow) {
  struct Coverage {
    const char* Name;
    // A plain function pointer, so the patterns cannot capture anything and are handed the
    // generator instead.
    uint8_t (*LevelAt)(int X, std::mt19937& Random);
  };
  // The "edges" pattern repeats every seven pixels: three solid, one empty, then three partial
  // levels. Those are 148, 185 and 222 the first time; later ones wrap at 256, as 37 * 11 = 407
  // becomes 151.
  const Coverage Patterns[] = {
      {"empty", [](int, std::mt19937&) -> uint8_t { return 0; }},
      {"solid", [](int, std::mt19937&) -> uint8_t { return kOpaque; }},
      {"edges", [](int X, std::mt19937&) -> uint8_t { return X % 7 < 3    ? kOpaque
                                                             : X % 7 == 3 ? 0
                                                                          : 37 * X; }},
      {"random", [](int, std::mt19937& Random) -> uint8_t { return Random() % 3 == 0 ? 0 : Random(); }},
  };
  // Two opaque colours, a translucent one, one whose alpha is the smallest above zero, and one
  // that must change nothing.
  const Argb Colours[] = {kWhite, 0xFF1CECFE, 0xC0FF8020, 0x01FFFFFF, kTransparent};

  // A fixed seed makes a failing case come back on the next run.
  std::mt19937 Random(7);
  for (const Coverage& Pattern : Patterns) {
    for (const Argb Colour : Colours) {
      const Pixel Value = Premultiply(Colour);
      // Every length up to a few quads, so that each way a row can end is met, at every alignment of its start.
      for (int Count = 0; Count <= 13; ++Count) {
        for (int Start = 0; Start < 4; ++Start) {
          std::vector<uint8_t> Levels(Start + Count);
          std::vector<Pixel> Under(Start + Count);
          for (int X = 0; X < Start + Count; ++X) {
            Levels[X] = Pattern.LevelAt(X, Random);
            // Random colours are premultiplied because the blend expects no channel to exceed its
            // alpha.
            Under[X] = Premultiply(Random());
          }
          std::vector<Pixel> Fast = Under, General = Under;
          // The general function takes a source pixel per position, so the single colour is
          // repeated to give both functions the same work.
          const std::vector<Pixel> Source(Start + Count, Value);
          BlendMaskedColourRow(Fast.data() + Start, Value, Levels.data() + Start, Count);
          BlendMaskedRow(General.data() + Start, Source.data() + Start, Levels.data() + Start, Count);

          SCOPED_TRACE(testing::Message() << Pattern.Name << " coverage, colour " << std::hex << Colour << std::dec
                                          << ", " << Count << " pixels from " << Start);
          for (int X = 0; X < Start + Count; ++X) {
            // Pixels before Start are not part of the row, and must still hold their old values.
            const Pixel Expected = X < Start ? Under[X] : Reference(Under[X], Value, Levels[X]);
            ASSERT_EQ(Fast[X], Expected) << "at " << X;
            ASSERT_EQ(General[X], Expected) << "at " << X;
          }
        }
      }
    }
  }
}

// Layers are mostly runs of opaque or empty pixels, which take shortcuts, with translucent edges between them.
TEST(Blend, LayerRowsMatchThePlainFormula) {
  struct Layer {
    const char* Name;
    Pixel (*PixelAt)(int X, std::mt19937& Random);
  };
  // In "opaque", X goes up to 12, and 0x10203 * 12 stays within 24 bits, so the alpha is not
  // disturbed. "runs" repeats every nine pixels: four empty, three white, two random.
  const Layer Layers[] = {
      {"opaque", [](int X, std::mt19937&) { return Premultiply(0xFF000000 | 0x10203 * X); }},
      {"empty", [](int, std::mt19937&) { return Pixel{0}; }},
      {"runs",
       [](int X, std::mt19937& Random) { return X % 9 < 4   ? Pixel{0}
                                                : X % 9 < 7 ? kWhite
                                                            : Premultiply(Random()); }},
      {"random", [](int, std::mt19937& Random) { return Premultiply(Random()); }},
  };
  std::mt19937 Random(11);
  for (const Layer& Pattern : Layers) {
    // The layer's alpha takes the place of the coverage level in Reference, so 128 means a weight
    // of 129.
    for (const uint8_t Alpha : {kOpaque, uint8_t{128}, uint8_t{1}}) {
      for (int Count = 0; Count <= 13; ++Count) {
        std::vector<Pixel> Source(Count), Target(Count);
        for (int X = 0; X < Count; ++X) {
          Source[X] = Pattern.PixelAt(X, Random);
          Target[X] = Premultiply(Random());
        }
        // BlendRow overwrites its target, so the old pixels are copied for the reference.
        const std::vector<Pixel> Under = Target;
        BlendRow(Target.data(), Source.data(), Count, Alpha);

        SCOPED_TRACE(testing::Message() << Pattern.Name << " layer at alpha " << int{Alpha} << ", " << Count
                                        << " pixels");
        for (int X = 0; X < Count; ++X)
          ASSERT_EQ(Target[X], Reference(Under[X], Source[X], Alpha)) << "at " << X;
      }
    }
  }
}

}  // namespace
}  // namespace raster
