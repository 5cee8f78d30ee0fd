// The controller that draws a separator's bar, in its element's text colour.
#pragma once

#include "toolkit/core/element.h"

enum class BarStyle : UINT32 {
  Hairline = 0,  // along the bottom edge, or the right one
  Solid = 1,
  FadeFromRight = 4,
  FadeFromLeft = 5,
  FadeFromCentre = 6,
};

class CPaintBar final : public CController {
 public:
  explicit CPaintBar(CElement* Parent);

  void SetStyle(BarStyle Style);
  void SetVertical(bool Vertical);

  void Draw(raster::Canvas& Canvas) override;

 private:
  BarStyle mStyle = BarStyle::Solid;
  bool mVertical = false;
};
