// The look of the graphical setup: its colours and text sizes, and the pieces that style templates are made of.
#pragma once

#include <array>
#include <utility>

#include "gsetup/items/layout.h"
#include "image_ids.h"
#include "string_ids.h"

// One look followed by what adds to it or overrides it.
template <size_t kBase, size_t kMore>
constexpr auto JoinLooks(const PROPERTY_ITEM (&Base)[kBase], const PROPERTY_ITEM (&More)[kMore]) {
  return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return std::array{(kIndex < kBase ? Base[kIndex % kBase] : More[(kIndex - kBase) % kMore])...};
  }
  (std::make_index_sequence<kBase + kMore>());
}

struct Theme {
  using enum PropertyId;

  static constexpr UINT32 kAccent = 0xFF1CECFE;  // the focus and titles
  static constexpr UINT32 kInk = 0xFFFFFFFF;
  static constexpr UINT32 kSoftInk = 0xFFB5B5B6;
  static constexpr UINT32 kLabelInk = 0xFF9FA0A0;
  static constexpr UINT32 kGrayedInk = 0xFF697076;
  static constexpr UINT32 kInkOnAccent = 0xFF06181B;

  static constexpr UINT32 kCanvas = 0xFF15181C;
  static constexpr UINT32 kBar = 0xFF0F1215;
  static constexpr UINT32 kPanel = 0xFF1B1F24;
  static constexpr UINT32 kField = 0xFF22272D;
  static constexpr UINT32 kRaised = 0xFF3C4146;
  static constexpr UINT32 kBand = 0xFF2B2C2D;
  static constexpr UINT32 kRule = 0xFF30353A;
  static constexpr UINT32 kEdge = 0xFF454B52;
  static constexpr UINT32 kFocusWash = 0x2A1CECFE;
  static constexpr UINT32 kHoverWash = 0x12FFFFFF;
  static constexpr UINT32 kSelection = 0xFF12606A;

  static constexpr int kTitleSize = 18;
  static constexpr int kItemSize = 16;
  static constexpr int kBodySize = 14;
  static constexpr int kSmallSize = 13;

  static constexpr STYLE_BOX kFullScreen = {0, 0, 1024, 768};

  // Surfaces: for a Page or a Picture.
  static constexpr PROPERTY_ITEM kScreen[] = {{BackgroundColour, kCanvas}, {Navigation, PageNavigation::Wrap}};
  static constexpr PROPERTY_ITEM kCard[] = {{BackgroundColour, kPanel}};
  static constexpr PROPERTY_ITEM kBarSurface[] = {{BackgroundColour, kBar}};
  static constexpr PROPERTY_ITEM kRuleLine[] = {{BackgroundColour, kRule}};  // a Picture one pixel thick
  static constexpr PROPERTY_ITEM kHeader[] = {{Width, 1024}, {Height, 80}, {ImageIdNormal, kImageHeader}};
  static constexpr PROPERTY_ITEM kLogo[] = {{Width, 92}, {Height, 32}, {ImageIdNormal, kImageLogo}};

  // A dialog is a full-screen root, a backdrop and a band across the screen, the last two being Pictures.
  static constexpr PROPERTY_ITEM kBackdrop[] = {{BackgroundColour, 0x96000000}};
  static constexpr PROPERTY_ITEM kDialogBand[] = {{BackgroundColour, kBand}};
  static constexpr PROPERTY_ITEM kSeparator[] = {{Height, 10}, {TextColour, 0xFF777777}};

  // Static texts. Each grows downward with its lines; the box's height is the least it takes.
  static constexpr PROPERTY_ITEM kTitle[] = {{FontSize, kTitleSize}, {TextColour, kInk}, {AutoSizeHeight, true}};
  static constexpr PROPERTY_ITEM kHeading[] = {{FontSize, kItemSize}, {TextColour, kAccent}, {AutoSizeHeight, true}};
  static constexpr PROPERTY_ITEM kBody[] = {{FontSize, kBodySize}, {TextColour, kInk}, {AutoSizeHeight, true}};
  static constexpr PROPERTY_ITEM kSoftBody[] = {{FontSize, kBodySize}, {TextColour, kSoftInk}, {AutoSizeHeight, true}};
  static constexpr PROPERTY_ITEM kLabel[] = {{FontSize, kSmallSize}, {TextColour, kLabelInk}, {AutoSizeHeight, true}};

  static constexpr PROPERTY_ITEM kButton[] = {
      {Width, 130},
      {Height, 35},
      {FontSize, kBodySize},
      {TextAlign, TextAlignment::Centre},
      {TextVAlign, TextAlignment::Centre},
      {TextColour, kInk},
      {HoverTextColour, kInk},
      {FocusedTextColour, kInkOnAccent},
      {HoverFocusedTextColour, kInkOnAccent},
      {GrayedTextColour, kGrayedInk},
      {FillOn, true},
      {BoxInset, 0},
      {CornerRadius, 4},
      {FillNormal, kRaised},
      {FillHover, 0xFF4D545B},
      {FillFocused, kAccent},
      {FillHoverFocused, 0xFF6FF3FF},
      {FillGrayed, kRule},
  };

  // A flat button of the top or bottom bar, as wide as its title and the entry's icon.
  static constexpr PROPERTY_ITEM kBarButton[] = {
      {Height, 20},
      {ButtonWidth, 300},
      {AutoSizeTitle, true},
      {FontSize, kSmallSize},
      {IconSize, 18},
      {IconPlace, IconPlacement::Left},
      {TextColour, kSoftInk},
      {FocusedTextColour, kAccent},
      {HoverTextColour, kInk},
      {HoverFocusedTextColour, kAccent},
      {GrayedTextColour, kGrayedInk},
  };

  // A button that is one row of a list.
  static constexpr PROPERTY_ITEM kRowButton[] = {
      {Height, 32},
      {FontSize, kBodySize},
      {TextX, 10},
      {TextVAlign, TextAlignment::Centre},
      {TextColour, kInk},
      {HoverTextColour, kInk},
      {FocusedTextColour, kInk},
      {HoverFocusedTextColour, kInk},
      {GrayedTextColour, kGrayedInk},
      {BackgroundColour, kField},
      {HoverBackground, kRule},
      {FocusedBackground, kSelection},
      {HoverFocusedBackground, kSelection},
  };

  static constexpr PROPERTY_ITEM kList[] = {
      {FitToRows, false},
      {RowHeight, 26},
      {CornerRadius, 4},
      {FontSize, kBodySize},
      {ShadowOn, false},
      {BorderNormal, kEdge},
      {BorderFocused, kAccent},  // only while the list is empty; otherwise its marked row shows the focus
      {FillNormal, kPanel},
      {RowTextColour, kInk},
      {RowHoverTextColour, kInk},
      {RowFocusedTextColour, kInk},
      {RowHoverFocusedTextColour, kInk},
      {RowHoverBackground, kRule},
      {RowFocusedBackground, kSelection},
      {RowHoverFocusedBackground, kSelection},
  };

  // Add QuickCommit for a number.
  static constexpr PROPERTY_ITEM kEditBox[] = {
      {Width, 250},
      {Height, 28},
      {FontSize, kBodySize},
      {BoxInset, 1},
      {CornerRadius, 4},
      {TextX, 14},
      {TextAlign, TextAlignment::Centre},
      {ShadowOn, false},
      {TextColour, kInk},
      {FocusedTextColour, kInk},
      {HoverTextColour, kInk},
      {GrayedTextColour, kGrayedInk},
      {BorderNormal, kEdge},
      {BorderHover, kLabelInk},
      {BorderFocused, kAccent},
      {BorderHoverFocused, kAccent},
      {BorderGrayed, kRule},
      {FillNormal, kField},
      {FillHover, kField},
      {FillFocused, kField},
      {FillHoverFocused, kField},
      {FillGrayed, kPanel},
  };

  // The same box. Its margin moves the text in, and the arrow away from the edge.
  static constexpr PROPERTY_ITEM kDropDownParts[] = {
      {HMargin, 3},
      {TextX, 11},
      {DropButtonWidth, 16},
      {DropButtonHeight, 16},
      {ImageIdNormal, kImageDropArrow},
      {RowHeight, 26},
      {ListTextColour, kInk},
      {ListFocusedTextColour, kInk},
      {ListHoverTextColour, kInk},
      {ListHoverBackground, kRule},
      {ListFocusedBackground, kSelection},
      {RowHoverFocusedTextColour, kInk},
      {RowHoverFocusedBackground, kSelection},
  };
  static constexpr auto kDropDown = JoinLooks(kEditBox, kDropDownParts);

  // Checked, the thumb lies under the left label.
  static constexpr PROPERTY_ITEM kSwitch[] = {
      {Width, 120},
      {Height, 28},
      {TextColour, kInk},
      {FocusedTextColour, kInk},
      {HoverTextColour, kInk},
      {HoverFocusedTextColour, kInk},
      {GrayedTextColour, kGrayedInk},
      {CheckedId, kImageSwitchOn},
      {UncheckedId, kImageSwitchOff},
      {CheckedFocusedId, kImageSwitchOnActive},
      {UncheckedFocusedId, kImageSwitchOffActive},
      {CheckedHoverFocusedId, kImageSwitchOnActive},
      {UncheckedHoverFocusedId, kImageSwitchOffActive},
      {CheckedHoverId, kImageSwitchOn},
      {UncheckedHoverId, kImageSwitchOff},
      {CheckedGrayedId, kImageSwitchOnGrayed},
      {UncheckedGrayedId, kImageSwitchOffGrayed},
  };

  static constexpr PROPERTY_ITEM kProgressBar[] = {{BackgroundColour, kPanel}};

  static constexpr PROPERTY_ITEM kClock[] = {
      {Width, 170},
      {Height, 36},
      {TextColour, kInk},
      {FocusedTextColour, kAccent},
      {HoverTextColour, kAccent},
      {IconIdNormal, kImageAdjust},
  };
};

// The base of a screen's description, which brings the theme and the names of widgets, roles and properties into scope:
//
//   struct NoticeLayout : ScreenLayout {
//     enum : NodeId { Root = 1, Backdrop, Band, Title, Ok };
//     static constexpr LAYOUT_RECORD kRows[] = {
//         {.Id = Root, .Kind = AnimatedPage, .Subtype = PopupRoot},
//         ...
//         {.Id = Ok, .Parent = Root, .Kind = Button, .Text = STR_OK, .Handler = ShowMainTree},
//     };
//     static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
//         {Root, kFullScreen},
//         {Title, {225, 250, 600}, kTitle, {{TextColour, kAccent}}},
//         {Ok, {520, 534}, kButton},
//     };
//   };
struct ScreenLayout : Theme {
  using enum ITEM_WIDGET_KIND;
  using enum ITEM_SUBTYPE;
};
