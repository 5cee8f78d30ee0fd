// A list of changed settings: those about to be saved, or those saved last.
#pragma once

#include "gsetup/bridge/view.h"
#include "gsetup/layouts/theme.h"

struct ChangePopupLayout : ScreenLayout {
  enum : NodeId { Root = 1, Backdrop, Band, Title, Note, Rule, List, Ok, Cancel };

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = PopupRoot},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText},
      {.Id = Note, .Parent = Root, .Kind = StaticText},
      {.Id = Rule, .Parent = Root, .Kind = Separator},
      {.Id = List, .Parent = Root, .Kind = ListBox},
      {.Id = Ok, .Parent = Root, .Kind = Button, .Text = STR_OK},
      {.Id = Cancel, .Parent = Root, .Kind = Button, .Text = STR_CANCEL, .Handler = ShowMainTree},
  };

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {Backdrop, kFullScreen, kBackdrop},
      {Band, {0, 229, 1024, 410}, kDialogBand},
      {Title, {256, 243, 512}, kTitle},
      {Note, {256, 279, 512}, kBody},
      {Rule, {256, 319, 512}, kSeparator},
      {List, {256, 339, 512, 240}, kList},
      {Ok, {498, 594}, kButton},
      {Cancel, {638, 594}, kButton},
  };
};
