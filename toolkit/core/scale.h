// Screens are designed for 1024 x 768 and scaled to the resolution in use.
#pragma once

inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

// The screen's size over the design size. Set when the screen is opened.
inline float gLayoutScaleX = 1;
inline float gLayoutScaleY = 1;

// A design length in screen pixels, truncated.
inline int ScaleX(int Length) {
  return static_cast<int>(static_cast<float>(Length) * gLayoutScaleX);
}

inline int ScaleY(int Length) {
  return static_cast<int>(static_cast<float>(Length) * gLayoutScaleY);
}
