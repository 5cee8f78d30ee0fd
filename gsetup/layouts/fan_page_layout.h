// The fan tuning page. The fans' buttons and charts and the axes' labels are added when it is built.
#pragma once

#include "gsetup/fans/fan_page.h"
#include "gsetup/layouts/theme.h"
#include "toolkit/widgets/fan_curve_chart.h"

// The page is described by two constant tables that meet in the node ids: kRows gives the tree
// with each node's kind, text and handler, and kStyle gives an id its box, look and further
// properties. Ids such as FanButton or Chart appear in kStyle alone and lend their look to nodes
// created later. The five preset buttons share OnFanPreset and differ in the argument of their
// rows, while the Exit button and Root's cancel event both go to OnFanPageExit. Boxes are measured
// from the parent node.
struct FanPageLayout : ScreenLayout {
  // The order here is not that of kRows, where CurveCard and Axes come before FanCard. A control
  // that exists from the start needs an entry in both tables.
  enum : NodeId {
    Root = 1,
    Header,
    Logo,
    Title,
    TitlePicture,
    Instructions,
    Footer,
    FanCard,
    FanList,
    FanButton,
    FanMarker,
    OptimizeRule,
    OptimizeAll,
    CurveCard,
    FanName,
    Drive,
    Axes,
    Grid,
    DutyLabel,
    TemperatureLabel,
    Charts,
    Chart,
    Handle,
    PresetRule,
    Standard,
    Silent,
    Turbo,
    FullSpeed,
    Manual,
    PresetMarker,
    FanOff,
    FanOffText,
    Veil,
    Undo,
    Apply,
    Exit,
  };

  static constexpr int kFanListY = 148;
  // With the gap, rows start 52 apart, so the third one is at 148 + 2 * 52 = 252. The list's
  // height of 400 holds seven whole rows, 7 * 44 + 6 * 8 = 356; an eighth would need 408.
  static constexpr int kFanRowHeight = 44;
  static constexpr int kFanRowGap = 8;
  // Grid uses this position directly although its parent is Axes, because the box of Axes starts
  // at 0, 0. Moving that box would shift the grid against the charts.
  static constexpr int kPlotX = 410;
  static constexpr int kPlotY = 214;
  // A handle centred on the plot's edge reaches half its size beyond it. Charts therefore starts 8
  // to the left of and above the plot, at 402, 206, and is a whole handle larger each way, while
  // PlotLeft and PlotTop bring the curve back to 410, 214. Keep the size even, since it is halved
  // as an integer.
  static constexpr int kHandleSize = 16;
  // The duty labels run from 410 - 60 - 12 = 338 to 398, so their right-aligned text stops 12
  // short of the plot.
  static constexpr int kAxisLabelWidth = 60;
  // The preset buttons start 130 apart, which leaves gaps of 6, and the last ends at 840 + 124 =
  // 964, level with PresetRule. Their left edges are written out in kStyle, so a new width needs
  // new edges too.
  static constexpr int kPresetWidth = 124;

  // clang-format off
  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .On = {.Cancel = OnFanPageExit}},
      {.Id = Header, .Parent = Root, .Kind = Picture},
      {.Id = Logo, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText, .Text = STR_FAN_PAGE_TITLE},
      {.Id = TitlePicture, .Parent = Root, .Kind = Picture},
      {.Id = Instructions, .Parent = Root, .Kind = StaticText, .Text = STR_FAN_PAGE_INSTRUCTIONS},
      {.Id = Footer, .Parent = Root, .Kind = Picture},
      {.Id = CurveCard, .Parent = Root, .Kind = Picture},
      {.Id = Axes, .Parent = Root, .Kind = Page},
      {.Id = Grid, .Parent = Axes, .Kind = Picture},

      {.Id = FanCard, .Parent = Root, .Kind = Picture},
      {.Id = FanList, .Parent = Root, .Kind = VerticalList},
      {.Id = FanMarker, .Parent = Root, .Kind = Picture},
      {.Id = OptimizeRule, .Parent = Root, .Kind = Picture},
      {.Id = OptimizeAll, .Parent = Root, .Kind = Button, .Text = STR_FAN_OPTIMIZE_ALL, .Handler = OnOptimizeAll},

      {.Id = FanName, .Parent = Root, .Kind = StaticText},
      {.Id = Drive, .Parent = Root, .Kind = CheckBox, .Source = GetFanDriveContent, .Handler = OnFanProfileCheckBox},
      {.Id = Charts, .Parent = Root, .Kind = Page},
      {.Id = PresetRule, .Parent = Root, .Kind = Picture},
      {.Id = Standard, .Parent = Root, .Kind = Button, .Text = STR_FAN_STANDARD,
       .Handler = OnFanPreset, .Argument = UINTN(FanPreset::Standard)},
      {.Id = Silent, .Parent = Root, .Kind = Button, .Text = STR_FAN_SILENT,
       .Handler = OnFanPreset, .Argument = UINTN(FanPreset::Silent)},
      {.Id = Turbo, .Parent = Root, .Kind = Button, .Text = STR_FAN_TURBO,
       .Handler = OnFanPreset, .Argument = UINTN(FanPreset::Turbo)},
      {.Id = FullSpeed, .Parent = Root, .Kind = Button, .Text = STR_FAN_FULL_SPEED,
       .Handler = OnFanPreset, .Argument = UINTN(FanPreset::FullSpeed)},
      {.Id = Manual, .Parent = Root, .Kind = Button, .Text = STR_FAN_MANUAL,
       .Handler = OnFanPreset, .Argument = UINTN(FanPreset::Manual)},
      {.Id = PresetMarker, .Parent = Root, .Kind = Picture},
      {.Id = FanOff, .Parent = Root, .Kind = ImageButton, .Handler = OnFanImageButton},
      {.Id = FanOffText, .Parent = Root, .Kind = StaticText, .Text = STR_FAN_OFF},
      {.Id = Veil, .Parent = Root, .Kind = Picture},

      {.Id = Undo, .Parent = Root, .Kind = Button, .Text = STR_FAN_UNDO, .Handler = OnFanUndo},
      {.Id = Apply, .Parent = Root, .Kind = Button, .Text = STR_FAN_APPLY, .Handler = OnFanApplyButton},
      {.Id = Exit, .Parent = Root, .Kind = Button, .Text = STR_EXIT_ESC, .Handler = OnFanPageExit},
  };
  // clang-format on

  // Checked means DC, whose label is the right one.
  static constexpr PROPERTY_ITEM kDriveParts[] = {
      {SwitchLabels, SwitchLabelStyle::PwmDc},
      {CheckedId, kImageSwitchRight},
      {UncheckedId, kImageSwitchOn},
      {CheckedHoverId, kImageSwitchRight},
      {UncheckedHoverId, kImageSwitchOn},
      {CheckedFocusedId, kImageSwitchRightActive},
      {UncheckedFocusedId, kImageSwitchOnActive},
      {CheckedHoverFocusedId, kImageSwitchRightActive},
      {UncheckedHoverFocusedId, kImageSwitchOnActive},
      {CheckedGrayedId, kImageSwitchOffGrayed},
      {UncheckedGrayedId, kImageSwitchOnGrayed},
  };
  // Joined at compile time, so that the style entry of Drive can name a single look.
  static constexpr auto kDriveSwitch = JoinLooks(kSwitch, kDriveParts);

  // FanOff is an ImageButton, not a CheckBox, so this look has no checked state: the ticked
  // picture appears here only while the button is hovered.
  static constexpr PROPERTY_ITEM kTickBox[] = {
      {ImageIdNormal, kImageTickBox},
      {ImageIdFocused, kImageTickBoxActive},
      {ImageIdHover, kImageTickBoxTicked},
      {ImageIdHoverFocused, kImageTickBoxTickedActive},
  };

  // Serves both markers, whose boxes make the difference: 3 wide and as high as a fan's row, or 3
  // high and as wide as a preset button.
  static constexpr PROPERTY_ITEM kMarker[] = {{BackgroundColour, kAccent}};
  // Shared by CurveCard and Veil, so that the veil keeps covering exactly the card when the box
  // changes.
  static constexpr STYLE_BOX kCurveCardBox = {300, 128, 684, 520};
  static constexpr STYLE_BOX kChartBox = {0, 0, kFanPlotWidth + kHandleSize, kFanPlotHeight + kHandleSize};

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen, kScreen},
      {Header, {}, kHeader},
      {Logo, {17, 5}, kLogo},
      {Title, {122, 13, 560}, kTitle, {{TextColour, kSoftInk}}},
      {TitlePicture, {724, 2, 300, 40}, {}, {{ImageIdNormal, kImageTraces}}},
      {Instructions, {20, 46, 984}, kLabel},
      {Footer, {0, 688, 1024, 80}, kBarSurface},

      {FanCard, {40, 128, 240, 520}, kCard},
      {FanList, {60, kFanListY, 212, 400}, {}, {{ListSpacing, kFanRowGap}}},
      {FanButton, {0, 0, 200, kFanRowHeight}, kRowButton, {{FontSize, kItemSize}, {TextX, 18}}},
      {FanMarker, {60, kFanListY, 3, kFanRowHeight}, kMarker},
      {OptimizeRule, {60, 572, 200, 1}, kRuleLine},
      {OptimizeAll, {60, 593, 200}, kButton},

      {CurveCard, kCurveCardBox, kCard},
      {FanName, {320, 152, 400}, kHeading, {{FontSize, kTitleSize}}},
      {Drive, {844, 148}, kDriveSwitch},
      {Axes, {0, 0, 1024, kPlotY + kFanPlotHeight + 40}},
      {Grid, {kPlotX, kPlotY, kFanPlotWidth + 1, kFanPlotHeight + 1}, {}, {{ImageIdNormal, kImageFanPlot}}},
      {DutyLabel, {kPlotX - kAxisLabelWidth - 12, 0, kAxisLabelWidth}, kLabel, {{TextAlign, TextAlignment::Right}}},
      {TemperatureLabel,
       {0, kPlotY + kFanPlotHeight + 12, kAxisLabelWidth},
       kLabel,
       {{TextAlign, TextAlignment::Centre}}},
      {Charts, {kPlotX - kHandleSize / 2, kPlotY - kHandleSize / 2, kChartBox.Width, kChartBox.Height}},
      {Chart, kChartBox, {}, {{PlotLeft, kHandleSize / 2}, {PlotTop, kHandleSize / 2}}},
      {Handle,
       {0, 0, kHandleSize, kHandleSize},
       {},
       {{ImageIdNormal, kImageFanHandle},
        {ImageIdHover, kImageFanHandleActive},
        {ImageIdFocused, kImageFanHandleActive},
        {ImageIdHoverFocused, kImageFanHandleActive}}},
      {FanOff, {320, 530, 22, 22}, kTickBox},
      {FanOffText, {352, 533, 400}, kBody, {{GrayedTextColour, kGrayedInk}}},
      {PresetRule, {320, 572, 644, 1}, kRuleLine},
      {Standard, {320, 593, kPresetWidth}, kButton},
      {Silent, {450, 593, kPresetWidth}, kButton},
      {Turbo, {580, 593, kPresetWidth}, kButton},
      {FullSpeed, {710, 593, kPresetWidth}, kButton},
      {Manual, {840, 593, kPresetWidth}, kButton},
      {PresetMarker, {320, 632, kPresetWidth, 3}, kMarker},
      {Veil, kCurveCardBox, {}, {{BackgroundColour, 0x9015181C}}},

      {Undo, {534, 710, 140}, kButton},
      {Apply, {684, 710, 140}, kButton},
      {Exit, {844, 710, 140}, kButton},
  };
};
