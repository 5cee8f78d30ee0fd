#include "platform/raster/box_blur.h"

#include <algorithm>
#include <vector>

namespace raster {
namespace {

constexpr int kMaxRadius = 127;  // a channel's sum then fits 16 bits

// The three colour channels, each in a 16-bit lane, so that one addition sums them all.
using Lanes = uint64_t;

Lanes Spread(Pixel Value) {
  return (Value & 0x00FF00FF) | Lanes{Value & 0x0000FF00} << 24;
}

class Averager {
 public:
  explicit Averager(int Window) : mQuotients(256 * Window) {
    for (size_t Sum = 0; Sum < mQuotients.size(); ++Sum)
      mQuotients[Sum] = static_cast<uint8_t>(Sum / Window);
  }

  Pixel operator()(Lanes Sums) const {
    return PackArgb(kOpaque, mQuotients[Sums >> 16 & 0xFFFF], mQuotients[Sums >> 32], mQuotients[Sums & 0xFFFF]);
  }

 private:
  std::vector<uint8_t> mQuotients;
};

void BlurAcross(const Bitmap& Source, Bitmap& Target, int Radius, const Averager& Average) {
  const int Last = Source.Width() - 1;
  for (int Y = 0; Y < Source.Height(); ++Y) {
    const Pixel* From = Source.Row(Y);
    Pixel* To = Target.Row(Y);
    Lanes Sums = 0;
    for (int X = -Radius; X <= Radius; ++X)
      Sums += Spread(From[std::clamp(X, 0, Last)]);
    for (int X = 0; X <= Last; ++X) {
      To[X] = Average(Sums);
      Sums += Spread(From[std::min(X + Radius + 1, Last)]) - Spread(From[std::max(X - Radius, 0)]);
    }
  }
}

// Keeps a sum for every column, so that memory is walked in order.
void BlurDown(const Bitmap& Source, Bitmap& Target, int Radius, const Averager& Average) {
  const int Width = Source.Width();
  const auto RowAt = [&](int Y) { return Source.Row(std::clamp(Y, 0, Source.Height() - 1)); };
  std::vector<Lanes> Sums(Width);
  for (int Y = -Radius; Y <= Radius; ++Y) {
    const Pixel* Entering = RowAt(Y);
    for (int X = 0; X < Width; ++X)
      Sums[X] += Spread(Entering[X]);
  }
  for (int Y = 0; Y < Source.Height(); ++Y) {
    const Pixel* Entering = RowAt(Y + Radius + 1);
    const Pixel* Leaving = RowAt(Y - Radius);
    Pixel* To = Target.Row(Y);
    for (int X = 0; X < Width; ++X) {
      To[X] = Average(Sums[X]);
      Sums[X] += Spread(Entering[X]) - Spread(Leaving[X]);
    }
  }
}

}  // namespace

void BoxBlur(Bitmap& Image, int Radius) {
  Bitmap Halfway(Image.Width(), Image.Height());
  if (Halfway.IsEmpty())
    return;
  Radius = std::clamp(Radius, 0, kMaxRadius);
  const Averager Average(2 * Radius + 1);
  BlurAcross(Image, Halfway, Radius, Average);
  BlurDown(Halfway, Image, Radius, Average);
}

}  // namespace raster
