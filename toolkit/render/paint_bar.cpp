#include "toolkit/render/paint_bar.h"

CPaintBar::CPaintBar(CElement* Parent) : CController(Parent) {
  GetElement()->SetHasContent(true);
}

void CPaintBar::SetStyle(BarStyle Style) {
  mStyle = Style;
  GetElement()->MarkForRender();
}

void CPaintBar::SetVertical(bool Vertical) {
  mVertical = Vertical;
  GetElement()->MarkForRender();
}

void CPaintBar::Draw(raster::Canvas& Canvas) {
  const raster::Argb Colour = GetElement()->GetTextColour();
  raster::Rect Bar = raster::ToRect({0, 0, GetElement()->GetWidth(), GetElement()->GetHeight()});
  const float Width = Bar.Width();
  const float Middle = Bar.Height() / 2;

  raster::Paint Style{.Colour = Colour, .AntiAlias = true};
  switch (mStyle) {
    case BarStyle::Hairline:
      if (mVertical)
        Bar.Left = Bar.Right - 1;
      else
        Bar.Top = Bar.Bottom - 1;
      break;
    case BarStyle::Solid: break;
    case BarStyle::FadeFromRight: Style.Gradient = {{Width, Middle}, Width, Colour, raster::kTransparent}; break;
    case BarStyle::FadeFromLeft: Style.Gradient = {{0, Middle}, Width, Colour, raster::WithAlpha(Colour, 0)}; break;
    case BarStyle::FadeFromCentre:
      Style.Gradient = {{Width / 2, Middle}, Width / 2, Colour, raster::kTransparent};
      break;
    default: return;
  }
  Canvas.DrawRect(Bar, Style);
}
