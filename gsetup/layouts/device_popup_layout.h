// The short list of devices that the boot menu and the screen capture offer.
#pragma once

#include "gsetup/bridge/view.h"
#include "gsetup/layouts/theme.h"

struct DevicePopupLayout : ScreenLayout {
  enum : NodeId { Root = 1, Backdrop, Band, Icon, Title, Rule, List, Cancel };

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = PopupRoot},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Icon, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText},
      {.Id = Rule, .Parent = Root, .Kind = Separator},
      {.Id = List, .Parent = Root, .Kind = ListBox},
      {.Id = Cancel, .Parent = Root, .Kind = Button, .Text = STR_CANCEL, .Handler = EndModalTree},
  };

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {Backdrop, kFullScreen, kBackdrop},
      {Band, {0, 209, 1024, 350}, kDialogBand},
      {Icon, {222, 224, 28, 28}},
      {Title, {260, 226, 542}, kTitle},
      {Rule, {222, 258, 580}, kSeparator},
      {List, {222, 274, 580, 214}, kList},
      {Cancel, {672, 506}, kButton},
  };
};
