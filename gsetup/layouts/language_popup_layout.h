// The list of languages. Its root covers the screen unseen, so that a click beside the list only closes it.
#pragma once

#include "gsetup/advanced/language_popup.h"
#include "gsetup/layouts/theme.h"

struct LanguagePopupLayout : ScreenLayout {
  enum : NodeId { Root = 1, List };

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = Page, .Subtype = PopupRoot},
      {.Id = List, .Parent = Root, .Kind = ListBox, .Source = FillLanguageList, .Handler = OnLanguageList},
  };

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {List, {0, 0, 250, 300}, kList, {{FitToRows, true}, {CloseOnOutsidePress, true}}},
  };
};
