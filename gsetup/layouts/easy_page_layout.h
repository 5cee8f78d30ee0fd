// The easy mode's dashboard: cards of read-outs on the left, the tuning mode and the boot order on the right.
#pragma once

#include "gsetup/actions/hot_keys.h"
#include "gsetup/advanced/faq_popup.h"
#include "gsetup/advanced/language_popup.h"
#include "gsetup/easy/easy_page.h"
#include "gsetup/easy/memory_profile.h"
#include "gsetup/easy/sensor_panels.h"
#include "gsetup/easy/tuning_panel.h"
#include "gsetup/fans/fan_page.h"
#include "gsetup/layouts/theme.h"
#include "gsetup/popups/boot_menu_popup.h"
#include "gsetup/popups/date_time_popup.h"
#include "gsetup/readouts/board_readouts.h"
#include "toolkit/widgets/graph.h"

struct EasyPageLayout : ScreenLayout {
  // clang-format off
  enum : NodeId {
    Root = 1, Header, Logo, ModeTitle, TitlePicture, LeftHeaderFan, RightHeaderFan, Footer, Version, CardTitle,
    TopBar, TopClock, Language,
    InformationCard, BoardLine, CpuLine, SpeedLine, MemoryLine,
    TemperatureCard, TemperatureTitle, TemperatureGrid, TemperatureGraph, CpuTemperature,
    SensorCard, CoreVoltageLabel, CoreVoltage, SensorRule, BoardTemperatureLabel, BoardTemperature,
    DimmCard, DimmList, PortCard, PortList, SlotLine,
    LowerLeft, ProfileCard, ProfileChoice, ProfileText,
    FanCard, FanList, FanRow, FanPicture, FanName, FanSpeed, FanButton,
    CpuFanPicture, CpuFanSpeed, ChassisFanPicture, ChassisFanSpeed,
    CurveCard, FanGrid, FanGraph, DutyLabel, DegreeLabel,
    TuningCard, TuningTitle, TuningHelp, Dial, BarTracks, Bars, Quiet, Performance, EnergySaving,
    PreviousMode, ModeName, NextMode,
    BootCard, BootTitle, BootHelp, SwitchAll, BootList, BootRow, BootMenu,
    BottomBar, Defaults, SaveAndExit, AdvancedMode, Faq, Divider,
  };

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .On = {.Tick = EasySensorTick}},
      {.Id = Header, .Parent = Root, .Kind = Picture},
      {.Id = Logo, .Parent = Root, .Kind = Picture},
      {.Id = ModeTitle, .Parent = Root, .Kind = StaticText, .Text = STR_EASY_MODE_TITLE},
      {.Id = TitlePicture, .Parent = Root, .Kind = Picture},
      {.Id = LeftHeaderFan, .Parent = Root, .Kind = AnimatedPicture},
      {.Id = RightHeaderFan, .Parent = Root, .Kind = AnimatedPicture},
      {.Id = Footer, .Parent = Root, .Kind = Picture},
      {.Id = Version, .Parent = Root, .Kind = StaticText, .Text = STR_VERSION_LINE},

      {.Id = TopBar, .Parent = Root, .Kind = Page},
      {.Id = TopClock, .Parent = TopBar, .Kind = Clock, .Handler = OpenDateTimePopup},
      {.Id = Language, .Parent = TopBar, .Kind = Button, .Text = STR_LANGUAGE_BUTTON,
       .Handler = OpenLanguagePopup, .Tooltip = STR_LANGUAGE_TOOLTIP},

      {.Id = InformationCard, .Parent = Root, .Kind = Page},
      {.Parent = InformationCard, .Kind = StaticText, .Key = CardTitle, .Text = STR_EASY_INFORMATION},
      {.Id = BoardLine, .Parent = InformationCard, .Kind = StaticText,
       .Source = GetEasyInformation, .Argument = UINTN(MAIN_PAGE_INFO::BoardModel)},
      {.Id = CpuLine, .Parent = InformationCard, .Kind = StaticText,
       .Source = GetEasyInformation, .Argument = UINTN(MAIN_PAGE_INFO::CpuName)},
      {.Id = SpeedLine, .Parent = InformationCard, .Kind = StaticText, .Text = STR_EASY_SPEED,
       .Source = GetEasyInformation, .Argument = UINTN(MAIN_PAGE_INFO::CpuSpeed)},
      {.Id = MemoryLine, .Parent = InformationCard, .Kind = StaticText, .Text = STR_EASY_MEMORY,
       .Source = GetEasyInformation, .Argument = UINTN(MAIN_PAGE_INFO::MemorySummary)},

      {.Id = TemperatureCard, .Parent = Root, .Kind = Page},
      {.Id = TemperatureTitle, .Parent = TemperatureCard, .Kind = StaticText, .Text = STR_EASY_CPU_TEMPERATURE},
      {.Id = TemperatureGrid, .Parent = TemperatureCard, .Kind = Picture},
      {.Id = TemperatureGraph, .Parent = TemperatureCard, .Kind = Graph},
      {.Id = CpuTemperature, .Parent = TemperatureCard, .Kind = StaticText, .Text = STR_NOT_AVAILABLE},

      {.Id = SensorCard, .Parent = Root, .Kind = Page},
      {.Id = CoreVoltageLabel, .Parent = SensorCard, .Kind = StaticText, .Text = STR_EASY_CORE_VOLTAGE},
      {.Id = CoreVoltage, .Parent = SensorCard, .Kind = StaticText, .Text = STR_NOT_AVAILABLE},
      {.Id = SensorRule, .Parent = SensorCard, .Kind = Picture},
      {.Id = BoardTemperatureLabel, .Parent = SensorCard, .Kind = StaticText, .Text = STR_EASY_BOARD_TEMPERATURE},
      {.Id = BoardTemperature, .Parent = SensorCard, .Kind = StaticText, .Text = STR_NOT_AVAILABLE},

      {.Id = DimmCard, .Parent = Root, .Kind = Page},
      {.Parent = DimmCard, .Kind = StaticText, .Key = CardTitle, .Text = STR_EASY_DRAM_STATUS},
      {.Id = DimmList, .Parent = DimmCard, .Kind = VerticalList},

      {.Id = PortCard, .Parent = Root, .Kind = Page},
      {.Parent = PortCard, .Kind = StaticText, .Key = CardTitle, .Text = STR_EASY_SATA_INFORMATION},
      {.Id = PortList, .Parent = PortCard, .Kind = VerticalList},

      // An open drop-down raises its card. Within this page that leaves the focus order as it is.
      {.Id = LowerLeft, .Parent = Root, .Kind = Page},
      {.Id = ProfileCard, .Parent = LowerLeft, .Kind = Page},
      {.Parent = ProfileCard, .Kind = StaticText, .Key = CardTitle, .Text = STR_EASY_MEMORY_PROFILE},
      {.Id = ProfileText, .Parent = ProfileCard, .Kind = StaticText, .Source = GetMemoryProfileText},
      {.Id = ProfileChoice, .Parent = ProfileCard, .Kind = PopupSelect,
       .Source = GetMemoryProfileChoices, .Handler = OnMemoryProfileChange},

      {.Id = FanCard, .Parent = LowerLeft, .Kind = Page},
      {.Parent = FanCard, .Kind = StaticText, .Key = CardTitle, .Text = STR_EASY_FAN_PROFILE},
      {.Id = FanList, .Parent = FanCard, .Kind = VerticalList},
      {.Id = FanButton, .Parent = Root, .Kind = Button, .Text = STR_EASY_FAN_BUTTON,
       .Handler = OpenFanPage, .Tooltip = STR_FAN_TOOLTIP},

      {.Id = CurveCard, .Parent = Root, .Kind = Page},
      {.Parent = CurveCard, .Kind = StaticText, .Key = CardTitle, .Text = STR_EASY_FAN_CURVE},
      {.Id = FanGrid, .Parent = CurveCard, .Kind = Picture},
      {.Id = FanGraph, .Parent = CurveCard, .Kind = Graph},

      {.Id = TuningCard, .Parent = Root, .Kind = Page},
      {.Id = TuningTitle, .Parent = TuningCard, .Kind = StaticText, .Text = STR_TUNING_TITLE},
      {.Id = TuningHelp, .Parent = TuningCard, .Kind = StaticText, .Text = STR_TUNING_HELP},
      {.Id = Dial, .Parent = TuningCard, .Kind = ModeSelector, .Handler = OnTuningModeNext},
      {.Id = BarTracks, .Parent = TuningCard, .Kind = Picture},
      {.Id = Quiet, .Parent = TuningCard, .Kind = StaticText, .Text = STR_TUNING_QUIET},
      {.Id = Performance, .Parent = TuningCard, .Kind = StaticText, .Text = STR_TUNING_PERFORMANCE},
      {.Id = EnergySaving, .Parent = TuningCard, .Kind = StaticText, .Text = STR_TUNING_ENERGY_SAVING},
      {.Id = Bars, .Parent = TuningCard, .Kind = ModeSelector, .Handler = OnTuningModeNext},
      {.Id = PreviousMode, .Parent = TuningCard, .Kind = Button, .Handler = OnTuningModePrevious},
      {.Id = ModeName, .Parent = TuningCard, .Kind = Button, .Handler = OnTuningModeNext},
      {.Id = NextMode, .Parent = TuningCard, .Kind = Button, .Handler = OnTuningModeNext},

      {.Id = BootCard, .Parent = Root, .Kind = Page},
      {.Id = BootTitle, .Parent = BootCard, .Kind = StaticText, .Text = STR_EASY_BOOT_PRIORITY},
      {.Id = BootHelp, .Parent = BootCard, .Kind = StaticText, .Text = STR_EASY_BOOT_HELP},
      {.Id = SwitchAll, .Parent = BootCard, .Kind = Button, .Text = STR_EASY_SWITCH_ALL,
       .Handler = OnBootListSwitchAll},
      {.Id = BootList, .Parent = BootCard, .Kind = ReorderList},
      {.Id = BootMenu, .Parent = Root, .Kind = Button, .Text = STR_EASY_BOOT_MENU, .Handler = OpenBootMenuPopup},

      {.Id = BottomBar, .Parent = Root, .Kind = SettingRow},
      {.Id = Defaults, .Parent = BottomBar, .Kind = Button, .Text = STR_EASY_DEFAULTS,
       .Handler = OnOptimizedDefaultsKey},
      {.Parent = BottomBar, .Kind = Picture, .Key = Divider},
      {.Id = SaveAndExit, .Parent = BottomBar, .Kind = Button, .Text = STR_EASY_SAVE_AND_EXIT,
       .Handler = OnSaveExitKey},
      {.Parent = BottomBar, .Kind = Picture, .Key = Divider},
      {.Id = AdvancedMode, .Parent = BottomBar, .Kind = Button, .Text = STR_EASY_ADVANCED_MODE,
       .Handler = LeaveEasyMode},
      {.Parent = BottomBar, .Kind = Picture, .Key = Divider},
      {.Id = Faq, .Parent = BottomBar, .Kind = Button, .Text = STR_FAQ_BUTTON,
       .Handler = OnFaqButton, .On = {.Hover = OnFaqHover}},
  };
  // clang-format on

  static constexpr CHART_HEADER kTemperatureChart = {ChartKind::Series, 100};
  static constexpr CHART_HEADER kFanChart = {ChartKind::FanCurve};

  static constexpr STYLE_BOX kTemperaturePlot = {14, 66, 212, 78};
  static constexpr STYLE_BOX kFanPlot = {76, 41, 236, 143};
  static constexpr STYLE_BOX kTuningCard = {720, 90, 292, 228};
  static constexpr STYLE_BOX kBootCard = {720, 326, 292, 311};
  static constexpr STYLE_BOX kBootList = {14, 68, 277, 232};
  static constexpr int kAxisLabelWidth = 44;

  static constexpr PROPERTY_ITEM kPanelCard[] = {{BackgroundColour, kPanel},
                                                 {Navigation, PageNavigation::WrapIfTopLevel}};
  static constexpr PROPERTY_ITEM kFigure[] = {{FontSize, 20}, {TextColour, kInk}, {AutoSizeHeight, true}};
  static constexpr PROPERTY_ITEM kCaption[] = {{FontSize, 12}, {TextColour, kLabelInk}, {AutoSizeHeight, true}};

  // Its title has the mode's colour, so the focus shows in the border.
  static constexpr PROPERTY_ITEM kOutline[] = {
      {BorderOn, true},
      {BorderNormal, kEdge},
      {BorderHover, kLabelInk},
      {BorderFocused, kAccent},
      {BorderHoverFocused, kAccent},
      {FillNormal, kField},
      {FillHover, kField},
      {FillFocused, kBar},
      {FillHoverFocused, kBar},
      {BoxInset, 1},
  };
  static constexpr auto kModeButton = JoinLooks(kButton, kOutline);

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen, kScreen, {{TimerTicks, 10}}},
      {Header, {}, kHeader},
      {Logo, {17, 5}, kLogo},
      {ModeTitle, {122, 13, 440}, kTitle, {{TextColour, kSoftInk}}},
      {TitlePicture, {578, 20, 300, 40}, {}, {{ImageIdNormal, kImageTraces}}},
      {LeftHeaderFan, {878, 8, 64, 64}},
      {RightHeaderFan, {948, 8, 64, 64}},
      {Footer, {0, 688, 1024, 80}, kBarSurface},
      {Version, {0, 742, 1024}, kBody, {{TextColour, kGrayedInk}, {TextAlign, TextAlignment::Centre}}},
      {CardTitle, {14, 11, 268}, kHeading},

      {TopBar, {0, 0, 560, 80}, {}, {{Navigation, PageNavigation::WrapIfTopLevel}}},
      {TopClock, {18, 40}, kClock},
      {.Key = Language, .Box = {208, 49}, .Look = kBarButton, .Icon = {kImageLanguage, kImageLanguageActive}},

      {InformationCard, {12, 90, 296, 156}, kPanelCard},
      {BoardLine, {14, 42, 274}, kBody},
      {CpuLine, {14, 66, 274}, kSoftBody, {{FontSize, kSmallSize}}},
      {SpeedLine, {14, 104, 274}, kSoftBody, {{FontSize, kSmallSize}}},
      {MemoryLine, {14, 125, 274}, kSoftBody, {{FontSize, kSmallSize}}},

      {TemperatureCard, {316, 90, 240, 156}, kPanelCard},
      {TemperatureTitle, {14, 11, 220}, kHeading},
      {TemperatureGrid, kTemperaturePlot, {}, {{ImageIdNormal, kImageTemperatureGrid}}},
      {TemperatureGraph, kTemperaturePlot, {}, {{ChartHeader, &kTemperatureChart}}},
      {CpuTemperature, {14, 35, 212}, kFigure, {{FontSize, 22}}},

      {SensorCard, {564, 90, 148, 156}, kPanelCard},
      {CoreVoltageLabel, {14, 11, 126}, kCaption},
      {CoreVoltage, {14, 43, 126}, kFigure},
      {SensorRule, {14, 77, 120, 1}, kRuleLine},
      {BoardTemperatureLabel, {14, 86, 126}, kCaption},
      {BoardTemperature, {14, 120, 126}, kFigure},

      {DimmCard, {12, 254, 346, 128}, kPanelCard},
      {DimmList, {14, 34, 330, 94}},
      {PortCard, {366, 254, 346, 212}, kPanelCard},
      {PortList, {14, 36, 330, 176}, {}, {{ListSpacing, 2}}},
      {SlotLine, {0, 0, 312}, kBody, {{FontSize, kSmallSize}}},

      {LowerLeft, {12, 390, 346, 290}, {}, {{Navigation, PageNavigation::WrapIfTopLevel}}},
      {ProfileCard, {0, 0, 346, 76}, kPanelCard},
      {ProfileText, {14, 46, 318}, kSoftBody, {{FontSize, kSmallSize}}},
      {ProfileChoice, {172, 10, 160}, kDropDown},

      {FanCard, {0, 84, 346, 206}, kPanelCard},
      {FanList, {14, 40, 318, 116}, {}, {{ListSpacing, 6}}},
      {FanRow, {0, 0, 300, 52}},
      {FanPicture, {0, 0, 52, 52}},
      {FanName, {68, 4, 230}, kCaption},
      {FanSpeed, {68, 22, 230}, kFigure},
      {FanButton, {26, 636, 318, 32}, kButton},

      {CurveCard, {366, 474, 346, 206}, kPanelCard},
      {FanGrid, kFanPlot, {}, {{ImageIdNormal, kImageFanGrid}}},
      // A margin around the plot keeps a line along its edge whole.
      {FanGraph,
       {kFanPlot.X - 2, kFanPlot.Y - 2, kFanPlot.Width + 4, kFanPlot.Height + 4},
       {},
       {{ChartHeader, &kFanChart}, {PlotLeft, 2}, {PlotTop, 2}, {LineColour, kAccent}}},
      {DutyLabel, {24, 0, kAxisLabelWidth}, kCaption, {{FontSize, 11}, {TextAlign, TextAlignment::Right}}},
      {DegreeLabel, {0, 188, kAxisLabelWidth}, kCaption, {{FontSize, 11}, {TextAlign, TextAlignment::Centre}}},

      {TuningCard, kTuningCard, kPanelCard},
      {TuningTitle, {14, 11, 270}, kHeading},
      {TuningHelp, {14, 35, 266}, kCaption},
      {Dial, {14, 84, 104, 92}, {}, {{ImageIdNormal, kImageDialNormal}}},
      {BarTracks, {134, 84, 144, 92}, {}, {{ImageIdNormal, kImageBarTracks}}},
      {Bars, {134, 84, 144, 92}, {}, {{ImageIdNormal, kImageBarsNormal}}},
      {Quiet, {134, 85, 150}, kCaption, {{TextColour, kSoftInk}}},
      {Performance, {134, 115, 150}, kCaption, {{TextColour, kSoftInk}}},
      {EnergySaving, {134, 145, 150}, kCaption, {{TextColour, kSoftInk}}},
      {PreviousMode, {14, 184, 34, 32}, kModeButton, {{ImageIdNormal, kImageStepBack}}},
      {ModeName, {52, 184, 188, 32}, kModeButton, {{FontSize, kItemSize}}},
      {NextMode, {244, 184, 34, 32}, kModeButton, {{ImageIdNormal, kImageStepForward}}},

      {BootCard, kBootCard, kPanelCard},
      {BootTitle, {14, 11, 156}, kHeading},
      {BootHelp, {14, 39, 266}, kCaption},
      {SwitchAll, {172, 10, 106, 24}, kButton, {{FontSize, 12}}},
      {BootList, kBootList, {}, {{Direction, ListDirection::Vertical}, {ListSpacing, 5}}},
      {BootRow,
       {0, 0, 264, 42},
       kRowButton,
       {{FontSize, kSmallSize},
        {TextX, 0},
        {WrapTitle, true},
        {TitleLines, 2},
        {IconSize, 32},
        {IconPlace, IconPlacement::Left}}},
      {BootMenu, {720, 645, 292, 35}, kButton},

      {BottomBar, {0, 704, 1016, 20}, {}, {{PartMode, RowPartMode::ArrowsRightAligned}}},
      {.Key = Defaults, .Look = kBarButton, .Icon = {kImageDefaults, kImageDefaultsActive}},
      {.Key = SaveAndExit, .Look = kBarButton, .Icon = {kImageSaveExit, kImageSaveExitActive}},
      {.Key = AdvancedMode, .Look = kBarButton, .Icon = {kImageAdjust, kImageAdjustActive}},
      {.Key = Faq, .Look = kBarButton, .Icon = {kImageSearch, kImageSearchActive}},
      {Divider, {0, 0, 1, 20}, kRuleLine},
  };
};
