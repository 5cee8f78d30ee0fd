// Bilinear scaling in 8.8 fixed point. The source hands out one pixel at a time, so that a decoder can scale while it
// decodes and read only the pixels that the scaled picture takes.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/image/blt_image.h"

// Where a scaled pixel lies in the source, along one axis: between two pixels, with 8 bits of fraction.
struct BILINEAR_SAMPLE {
  BILINEAR_SAMPLE(UINTN Index, UINTN SourceLength, UINTN ScaledLength) {
    const UINTN Position = Index * (SourceLength * 256 / ScaledLength);
    Near = Position / 256;
    Far = std::min(Near + 1, SourceLength - 1);
    Fraction = static_cast<int>(Position % 256);
  }

  int Blend(int AtNear, int AtFar) const { return AtNear * 256 + Fraction * (AtFar - AtNear); }

  UINTN Near;
  UINTN Far;
  int Fraction;
};

// Fills Scaled, which has its size and buffer, from a Source of that many pixels. At(X, Y) gives the blue, green and
// red bytes of a source pixel, or null when it has none; the scaling then stops and returns false.
template <typename PixelAt>
bool ScaleBilinear(IMAGE_SIZE Source, BLT_IMAGE& Scaled, PixelAt At) {
  std::vector<BILINEAR_SAMPLE> Columns;
  Columns.reserve(Scaled.Width);
  for (UINTN Column = 0; Column < Scaled.Width; ++Column)
    Columns.emplace_back(Column, Source.Width, Scaled.Width);

  EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Pixel = Scaled.Pixels();
  for (UINTN Row = 0; Row < Scaled.Height; ++Row) {
    const BILINEAR_SAMPLE Down(Row, Source.Height, Scaled.Height);
    for (const BILINEAR_SAMPLE& Across : Columns) {
      const UINT8* Corners[] = {At(Across.Near, Down.Near), At(Across.Far, Down.Near), At(Across.Near, Down.Far),
                                At(Across.Far, Down.Far)};
      if (std::find(std::begin(Corners), std::end(Corners), nullptr) != std::end(Corners))
        return false;
      UINT8 Channels[3];
      for (int Channel = 0; Channel < 3; ++Channel) {
        const int Top = Across.Blend(Corners[0][Channel], Corners[1][Channel]);
        const int Bottom = Across.Blend(Corners[2][Channel], Corners[3][Channel]);
        Channels[Channel] = static_cast<UINT8>(Down.Blend(Top, Bottom) / 65536);
      }
      Pixel->Blue = Channels[0];
      Pixel->Green = Channels[1];
      Pixel->Red = Channels[2];
      ++Pixel;
    }
  }
  return true;
}

// Scaled has its size and buffer.
inline void ScaleImageBilinear(const BLT_IMAGE& Source, BLT_IMAGE& Scaled) {
  ScaleBilinear({Source.Width, Source.Height}, Scaled, [&Source](UINTN X, UINTN Y) {
    return reinterpret_cast<const UINT8*>(&Source.Pixels()[Y * Source.Width + X]);
  });
}
