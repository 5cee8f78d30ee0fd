// How a form page of the advanced mode and its rows look. The rows themselves come from the form.
#pragma once

#include "gsetup/layouts/theme.h"

// Supplies looks only: there is no row table, so the code that turns a form into nodes picks an id
// for each part, and kStyle answers with its box and properties. Rows, prompts and links each
// start from a shared look, and an entry adds or replaces just what differs. For example, InfoRow
// takes kRow but lowers InsetY from 5 to 1 and clears the focus and hover backgrounds.
struct FormPageLayout : ScreenLayout {
  enum : NodeId {
    FormPage = 0x100,  // above the ids of the frame, in whose tree the pages hang
    RowList,
    Row,
    InfoRow,
    ClockRow,  // a date or a time: as low as an info row, since the page must not grow, but it takes the focus
    GotoRow,
    BackRow,
    BackButton,
    // The arrow is 15 wide and GotoRow's inset is 7, so a prompt placed right after it starts at 7
    // + 15 = 22, in line with the prompts of ordinary rows, whose inset is 22.
    GotoArrow,
    GotoPrompt,
    ButtonPrompt,
    Prompt,
    TextPrompt,
    Subtitle,
    Rule,
    TextValue,
    ClockValue,
    OneOfValue,
    SwitchValue,
    NumberValue,
    StringValue,
    // The first of four consecutive ids, one for each channel. The other three have no names and
    // are reached as FirstReadout + 1 to + 3.
    FirstReadout,
    // The offset of 4 keeps this id clear of the four channels. A fifth channel would collide with
    // it unless the offset grows as well.
    SingleReadout = FirstReadout + 4,
    // Form 10075 lays its texts out as a table with a narrow first column.
    WideSubtitle,
    // The pair swaps the usual widths: 250 for the prompt and 520 for the value instead of 520 and
    // 250. Both ways add up to 770, the width of a subtitle.
    NarrowTextPrompt,
    WideTextValue,
  };

  static constexpr int kPromptWidth = 520;
  static constexpr int kReadoutWidth = 50;
  static constexpr int kSingleReadoutWidth = 60;

  static constexpr PROPERTY_ITEM kRow[] = {
      {X, 10},
      {Width, 810},
      {AutoSizeHeight, true},
      {InsetX, 22},
      {InsetY, 5},
      {FocusedBackground, kFocusWash},
      {HoverBackground, kHoverWash},
  };

  // Has no hover or focus colours, unlike kLink: in an ordinary row it is the row's background
  // that shows the focus.
  static constexpr PROPERTY_ITEM kPrompt[] = {
      {Width, kPromptWidth}, {FixedHeight, 28},  {AutoSizeHeight, true},         {TextVAlign, TextAlignment::Centre},
      {FontSize, kItemSize}, {TextColour, kInk}, {GrayedTextColour, kGrayedInk},
  };

  static constexpr PROPERTY_ITEM kLink[] = {
      {Width, 740},
      {Height, 28},
      {FontSize, kItemSize},
      {TextVAlign, TextAlignment::Centre},
      {TextColour, kInk},
      {HoverTextColour, kAccent},
      {FocusedTextColour, kAccent},
      {HoverFocusedTextColour, kAccent},
      {GrayedTextColour, kGrayedInk},
  };

  static constexpr PROPERTY_ITEM kReadout[] = {{Width, kReadoutWidth}, {Height, 28}, {FontSize, 12}};

  // An empty box leaves position and size to the look, as Row does with the X and Width of kRow.
  // In ClockValue the width of 240 is exactly three fields of 76 and two gaps of 6, so FieldWidth,
  // SpacingX and the box must change together.
  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {FormPage, {0, 0, 837, 466}, {}, {{Navigation, PageNavigation::PassAll}}},
      {RowList, {0, 5, 837, 456}},
      {Row, {}, kRow},
      {InfoRow, {}, kRow, {{InsetY, 1}, {FocusedBackground, 0}, {HoverBackground, 0}}},
      {ClockRow, {}, kRow, {{InsetY, 1}}},
      {GotoRow, {}, kRow, {{InsetX, 7}}},
      {BackRow, {}, kRow},
      {BackButton,
       {},
       kLink,
       {{FontSize, kBodySize}, {TextColour, kSoftInk}, {IconPlace, IconPlacement::Left}, {IconSize, 18}},
       {kImageBack, kImageBackActive}},
      {GotoArrow, {0, 0, 15, 28}, {}, {{ImageIdNormal, kImageGoto}}},
      {GotoPrompt, {}, kLink},
      {ButtonPrompt, {}, kLink},
      {Prompt, {}, kPrompt},
      {TextPrompt, {}, kPrompt, {{TextColour, kSoftInk}}},
      {Subtitle, {0, 0, 770}, kPrompt, {{FontSize, kBodySize}, {TextColour, kAccent}}},
      {Rule, {0, 0, 770, 14}, {}, {{TextColour, kRule}}},
      {TextValue, {0, 0, 250}, kPrompt},
      {ClockValue,
       {0, 0, 240, 28},
       {},
       {{VMargin, 2},
        {FontSize, kItemSize},
        {TextColour, kInk},
        {FocusedTextColour, kAccent},
        {GrayedTextColour, kGrayedInk},
        // Three columns of fields, each with its spin buttons, above "Set" and "Cancel", which share their width.
        {FieldWidth, 76},
        {FieldHeight, 28},
        {InsetY, 6},
        {SpacingX, 6},
        {SpacingY, 4},
        {BoxInset, 1},
        {CornerRadius, 4},
        {BorderNormal, kEdge},
        {BorderFocused, kAccent},
        {FillNormal, kField},
        {FillFocused, kField},
        {UpId, kImageSpinUp},
        {UpHoverId, kImageSpinUpActive},
        {UpFocusedId, kImageSpinUpActive},
        {DownId, kImageSpinDown},
        {DownHoverId, kImageSpinDownActive},
        {DownFocusedId, kImageSpinDownActive},
        {SetId, kImagePanelButton},
        {SetHoverId, kImagePanelButtonHover},
        {SetFocusedId, kImagePanelButtonFocused},
        {CancelId, kImagePanelButton},
        {CancelHoverId, kImagePanelButtonHover},
        {CancelFocusedId, kImagePanelButtonFocused}}},
      {OneOfValue, {}, kDropDown},
      {SwitchValue, {}, kSwitch},
      {NumberValue, {}, kEditBox, {{QuickCommit, true}}},
      {StringValue, {}, kEditBox},
      {FirstReadout, {}, kReadout, {{ImageIdNormal, kImageReadoutChannelA}}},
      {FirstReadout + 1, {}, kReadout, {{ImageIdNormal, kImageReadoutChannelB}}},
      {FirstReadout + 2, {}, kReadout, {{ImageIdNormal, kImageReadoutChannelC}}},
      {FirstReadout + 3, {}, kReadout, {{ImageIdNormal, kImageReadoutChannelD}}},
      {SingleReadout, {0, 0, kSingleReadoutWidth}, kReadout, {{ImageIdNormal, kImageReadoutValue}}},
      {WideSubtitle, {0, 0, 770}, kPrompt, {{FontSize, kBodySize}, {TextColour, kLabelInk}}},
      {NarrowTextPrompt, {0, 0, 250}, kPrompt, {{FontSize, kBodySize}, {TextColour, kSoftInk}}},
      {WideTextValue, {0, 0, 520}, kPrompt, {{FontSize, kBodySize}}},
  };
};
