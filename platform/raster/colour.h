// Colours as callers give them, and pixels as bitmaps store them.
#pragma once

#include <array>
#include <cstdint>

namespace raster {

// 0xAARRGGBB with straight alpha.
using Argb = uint32_t;
// 0xAARRGGBB with the colour channels premultiplied by alpha. In memory an opaque one is a UEFI Blt pixel.
using Pixel = uint32_t;

// Four rows (red, green, blue, alpha) of five terms: the factors of the straight red, green, blue and alpha, then a
// constant in the range 0 to 255.
using ColourMatrix = std::array<float, 20>;

inline constexpr uint8_t kOpaque = 0xFF;
inline constexpr Argb kTransparent = 0;
inline constexpr Argb kBlack = 0xFF000000;
inline constexpr Argb kWhite = 0xFFFFFFFF;

constexpr uint8_t AlphaOf(uint32_t Colour) {
  return Colour >> 24;
}
constexpr uint8_t RedOf(uint32_t Colour) {
  return Colour >> 16 & 0xFF;
}
constexpr uint8_t GreenOf(uint32_t Colour) {
  return Colour >> 8 & 0xFF;
}
constexpr uint8_t BlueOf(uint32_t Colour) {
  return Colour & 0xFF;
}

constexpr uint32_t PackArgb(uint32_t Alpha, uint32_t Red, uint32_t Green, uint32_t Blue) {
  return Alpha << 24 | Red << 16 | Green << 8 | Blue;
}

constexpr Argb WithAlpha(Argb Colour, uint8_t Alpha) {
  return (Colour & 0x00FFFFFF) | uint32_t{Alpha} << 24;
}

// A x B / 255, rounded to nearest.
constexpr uint8_t MultiplyLevels(uint8_t A, uint8_t B) {
  return (A * B + 128) * 257 >> 16;
}

// MultiplyLevels on all four channels, two at a time.
constexpr Pixel ScalePixel(Pixel Value, uint8_t Factor) {
  constexpr uint32_t kLanes = 0x00FF00FF;
  constexpr uint32_t kHalf = 0x00800080;
  const uint32_t Even = (Value & kLanes) * Factor + kHalf;
  const uint32_t Odd = (Value >> 8 & kLanes) * Factor + kHalf;
  return ((Even + (Even >> 8 & kLanes)) >> 8 & kLanes) | ((Odd + (Odd >> 8 & kLanes)) & ~kLanes);
}

constexpr Pixel Premultiply(Argb Colour) {
  return ScalePixel(WithAlpha(Colour, kOpaque), AlphaOf(Colour));
}

}  // namespace raster
