// The popup menu, as it is without a legend.
#pragma once

#include "gsetup/bridge/view.h"
#include "gsetup/layouts/theme.h"

// A modal menu whose frame is fixed here, while the legend's text and the list's content have no
// source in the table and come from the code that opens it. Ok and Cancel share EndModalTree as
// their handler.
struct PopupMenuLayout : ScreenLayout {
  // From top to bottom.
  enum : NodeId { Root = 1, Backdrop, Band, Title, Legend, Rule, List, Ok, Cancel };

  // Legend and Rule both start at 270, so an empty legend leaves no gap. A legend of three lines
  // needs 3 * 19 = 57 more above the rule, and the maximum of five needs 95.
  static constexpr int kLegendLineHeight = 19;
  static constexpr int kMaxLegendLines = 5;

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = DialogRoot},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText, .Text = STR_SELECT_FILE_SYSTEM},
      {.Id = Legend, .Parent = Root, .Kind = StaticText},
      {.Id = Rule, .Parent = Root, .Kind = Separator},
      {.Id = List, .Parent = Root, .Kind = ListBox},
      {.Id = Ok, .Parent = Root, .Kind = Button, .Text = STR_OK, .Handler = EndModalTree},
      {.Id = Cancel, .Parent = Root, .Kind = Button, .Text = STR_CANCEL, .Handler = EndModalTree},
  };

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {Backdrop, kFullScreen, kBackdrop},
      {Band, {0, 229, 1024, 420}, kDialogBand},
      {Title, {256, 239, 512}, kTitle},
      {Legend, {256, 270, 512}, kSoftBody},
      {Rule, {256, 270, 512}, kSeparator},
      {List, {256, 284, 512, 300}, kList},
      {Ok, {498, 599}, kButton},
      {Cancel, {638, 599}, kButton},
  };
};
