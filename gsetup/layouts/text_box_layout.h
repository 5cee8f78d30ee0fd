// The box that asks for one line of text.
#pragma once

#include "gsetup/bridge/view.h"
#include "gsetup/layouts/theme.h"

struct TextBoxLayout : ScreenLayout {
  enum : NodeId { Root = 1, Backdrop, Band, Title, Prompt, Field, Ok, Cancel };

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = PopupRoot},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText},
      {.Id = Prompt, .Parent = Root, .Kind = StaticText},
      {.Id = Field, .Parent = Root, .Kind = EditBox},
      {.Id = Ok, .Parent = Root, .Kind = Button, .Text = STR_OK},
      {.Id = Cancel, .Parent = Root, .Kind = Button, .Text = STR_CANCEL, .Handler = EndModalTree},
  };

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {Backdrop, kFullScreen, kBackdrop},
      {Band, {0, 229, 1024, 350}, kDialogBand},
      {Title, {225, 239, 565}, kTitle},
      {Prompt, {225, 279, 565}, kBody},
      {Field, {225, 390, 565, 30}, kEditBox, {{FontSize, kItemSize}}},
      {Ok, {520, 534}, kButton},
      {Cancel, {660, 534}, kButton},
  };
};
