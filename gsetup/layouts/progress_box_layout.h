// The progress box. Its bar's argument is the percentage.
#pragma once

#include "gsetup/items/item_node.h"
#include "gsetup/layouts/theme.h"

struct ProgressBoxLayout : ScreenLayout {
  enum : NodeId { Root = 1, Backdrop, Band, Title, Message, Figure, Bar };

  static ITEM_CONTENT FillBar(const ITEM_NODE& Node) { return ProgressContent(Node.Definition.Data.Argument); }

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = Page, .Subtype = PopupRoot},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText},
      {.Id = Message, .Parent = Root, .Kind = StaticText},
      {.Id = Figure, .Parent = Root, .Kind = StaticText},
      {.Id = Bar, .Parent = Root, .Kind = ProgressBar, .Source = FillBar},
  };

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {Backdrop, kFullScreen, kBackdrop},
      {Band, {0, 229, 1024, 350}, kDialogBand},
      {Title, {225, 254, 600}, kTitle},
      {Message, {225, 304, 600}, kBody},
      {Figure, {300, 404, 400}, kBody},
      {Bar, {300, 450, 400, 30}, kProgressBar},
  };
};
