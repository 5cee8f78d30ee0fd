// The note above the "Search on FAQ" button.
#pragma once

#include "gsetup/layouts/theme.h"

// A small popup that only shows a picture and a text: none of its rows has a handler, so closing
// it is left to the code that opens it.
struct FaqPopupLayout : ScreenLayout {
  enum : NodeId { Root = 1, Background, Symbol, Note };

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = PopupRoot},
      {.Id = Background, .Parent = Root, .Kind = Picture},
      {.Id = Symbol, .Parent = Root, .Kind = Picture},
      {.Id = Note, .Parent = Root, .Kind = StaticText, .Text = STR_FAQ_NOTE},
  };

  // The children are placed from the popup's own corner: the symbol ends at 10 + 81 = 91, and the
  // note starts 10 further on.
  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, {706, 598, 300, 100}, {}, {{BackgroundColour, kSoftInk}}},
      {Background, {0, 0, 300, 100}, {}, {{BackgroundColour, 0x80FFFFFF}}},
      {Symbol, {10, 10, 81, 81}, {}, {{ImageIdNormal, kImageFaq}}},
      {Note,
       {101, 10, 190, 80},
       {},
       {{FontSize, kBodySize}, {TextColour, 0xFF000000}, {TextVAlign, TextAlignment::Centre}}},
  };
};
