// A black page.
#pragma once

#include "gsetup/layouts/theme.h"

struct BlankScreenLayout : ScreenLayout {
  enum : NodeId { Root = 1 };

  static constexpr LAYOUT_RECORD kRows[] = {{.Id = Root, .Kind = Page}};
  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {{Root, kFullScreen, {}, {{BackgroundColour, 0xFF000000}}}};
};
