// The confirmation dialog and the message box. Whoever opens one gives it its texts and its buttons' handlers.
#pragma once

#include "gsetup/layouts/theme.h"

struct ConfirmDialogLayout : ScreenLayout {
  enum : NodeId { Root = 1, Backdrop, Band, Title, Message, Ok, Cancel };

  static constexpr int kLoneButtonX = 480;

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = DialogRoot},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText},
      {.Id = Message, .Parent = Root, .Kind = StaticText},
      {.Id = Ok, .Parent = Root, .Kind = Button, .Text = STR_OK},
      {.Id = Cancel, .Parent = Root, .Kind = Button, .Text = STR_CANCEL},
  };

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {Backdrop, kFullScreen, kBackdrop},
      {Band, {0, 229, 1024, 350}, kDialogBand},
      {Title, {225, 239, 600}, kTitle},
      {Message, {225, 279, 600}, kBody},
      {Ok, {520, 534}, kButton},
      {Cancel, {660, 534}, kButton},
  };
};
