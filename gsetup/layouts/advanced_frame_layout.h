// The advanced mode's frame.
#pragma once

#include "gsetup/actions/hot_keys.h"
#include "gsetup/advanced/faq_popup.h"
#include "gsetup/advanced/language_popup.h"
#include "gsetup/advanced/monitor_summary.h"
#include "gsetup/advanced/navigation.h"
#include "gsetup/advanced/page_refresh.h"
#include "gsetup/easy/easy_page.h"
#include "gsetup/fans/fan_page.h"
#include "gsetup/favourites/favourites.h"
#include "gsetup/layouts/theme.h"
#include "gsetup/popups/date_time_popup.h"
#include "gsetup/save/last_modified.h"

struct AdvancedFrameLayout : ScreenLayout {
  enum : NodeId {
    Root = 1,
    Header,
    Logo,
    ModeTitle,
    TitlePicture,
    Footer,
    Version,
    Body,
    TabRule,
    TabStrip,
    Tab,
    PageArea,
    HelpRule,
    HelpIcon,
    HelpLine,
    TopBar,
    TopClock,
    ButtonStrip,
    Language,
    Favorites,
    Fans,
    HotKeys,
    BottomBar,
    LastModified,
    EasyMode,
    Faq,
    Divider,
    Monitor,
    MonitorIcon,
    MonitorTitle,
    MonitorRule,
    MonitorHeading,
    MonitorLabel,
    MonitorValue,
  };

  // clang-format off
  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = Page, .On = {.Cancel = OnKeyEscape, .Tick = RefreshCountdown}},
      {.Id = Header, .Parent = Root, .Kind = Picture},
      {.Id = Logo, .Parent = Root, .Kind = Picture},
      {.Id = ModeTitle, .Parent = Root, .Kind = StaticText, .Text = STR_ADVANCED_MODE_TITLE},
      {.Id = TitlePicture, .Parent = Root, .Kind = Picture},
      {.Id = Footer, .Parent = Root, .Kind = Picture},
      {.Id = Version, .Parent = Root, .Kind = StaticText, .Text = STR_VERSION_LINE},

      {.Id = Body, .Parent = Root, .Kind = SetupPage},
      {.Id = TabRule, .Parent = Body, .Kind = Picture},
      {.Id = TabStrip, .Parent = Body, .Kind = HorizontalList},
      {.Id = PageArea, .Parent = Body, .Kind = Page},
      {.Id = HelpRule, .Parent = Body, .Kind = Picture},
      {.Id = HelpIcon, .Parent = Body, .Kind = Picture},
      {.Id = HelpLine, .Parent = Body, .Kind = StaticText},

      {.Id = TopBar, .Parent = Root, .Kind = Page},
      {.Id = TopClock, .Parent = TopBar, .Kind = Clock, .Handler = OpenDateTimePopup},
      {.Id = ButtonStrip, .Parent = TopBar, .Kind = HorizontalList},
      {.Id = Language, .Parent = ButtonStrip, .Kind = Button, .Text = STR_LANGUAGE_BUTTON,
       .Handler = OpenLanguagePopup, .Tooltip = STR_LANGUAGE_TOOLTIP},
      {.Id = Favorites, .Parent = ButtonStrip, .Kind = Button, .Text = STR_FAVORITES_BUTTON,
       .Handler = OnFavoritesButton, .Tooltip = STR_FAVORITES_TOOLTIP},
      {.Id = Fans, .Parent = ButtonStrip, .Kind = Button, .Text = STR_FAN_BUTTON,
       .Handler = OpenFanPage, .Tooltip = STR_FAN_TOOLTIP},
      {.Id = HotKeys, .Parent = ButtonStrip, .Kind = Button, .Text = STR_HOT_KEYS_BUTTON,
       .Handler = OnHelpKey, .Tooltip = STR_HOT_KEYS_TOOLTIP},

      {.Id = BottomBar, .Parent = Root, .Kind = SettingRow},
      {.Id = LastModified, .Parent = BottomBar, .Kind = Button, .Text = STR_LAST_MODIFIED_BUTTON,
       .Handler = OnLastModifiedButton},
      {.Parent = BottomBar, .Kind = Picture, .Key = Divider},
      {.Id = EasyMode, .Parent = BottomBar, .Kind = Button, .Text = STR_EASY_MODE_BUTTON, .Handler = EnterEasyMode},
      {.Parent = BottomBar, .Kind = Picture, .Key = Divider},
      {.Id = Faq, .Parent = BottomBar, .Kind = Button, .Text = STR_FAQ_BUTTON,
       .Handler = OnFaqButton, .On = {.Hover = OnFaqHover}},

      {.Id = Monitor, .Parent = Root, .Kind = Page, .On = {.Tick = TopBarInfoTick}},
      {.Id = MonitorIcon, .Parent = Monitor, .Kind = Picture},
      {.Id = MonitorTitle, .Parent = Monitor, .Kind = StaticText, .Text = STR_HARDWARE_MONITOR},
  };
  // clang-format on

  static constexpr PROPERTY_ITEM kTab[] = {
      {Height, 29},
      {ButtonWidth, 300},
      {AutoSizeTitle, true},
      {TitlePadding, 13},
      {FontSize, kTitleSize},
      {TextVAlign, TextAlignment::Centre},
      {TextColour, kSoftInk},
      {HoverTextColour, kInk},
      {FocusedTextColour, kAccent},
      {HoverFocusedTextColour, kAccent},
      {MarkedTextColour, kAccent},
      {ImageIdFocused, kImageTabCurrent},
      {ImageIdHoverFocused, kImageTabCurrent},
  };

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen, kScreen, {{Navigation, PageNavigation::Sideways}}},
      {Header, {}, kHeader},
      {Logo, {17, 5}, kLogo},
      {ModeTitle, {122, 13, 560}, kTitle, {{TextColour, kSoftInk}}},
      {TitlePicture, {724, 2, 300, 40}, {}, {{ImageIdNormal, kImageTraces}}},
      {Footer, {0, 688, 1024, 80}, kBarSurface},
      {Version, {0, 742, 1024}, kBody, {{TextColour, kGrayedInk}, {TextAlign, TextAlignment::Centre}}},

      {Body, {0, 81, 1024, 607}},
      {TabRule, {0, 29, 844, 1}, kRuleLine},
      {TabStrip, {18, 0, 812, 29}, {}, {{ActivateOnMove, true}, {ChainMark, true}}},
      {Tab, {}, kTab},
      {PageArea, {0, 30, 837, 466}, {}, {{Navigation, PageNavigation::PassAll}, {ClipChildren, true}}},
      {HelpRule, {0, 503, 844, 1}, kRuleLine},
      {HelpIcon, {15, 512, 26, 26}, {}, {{ImageIdNormal, kImageHelp}}},
      {HelpLine, {50, 517, 777, 88}, {}, {{FontSize, kSmallSize}, {TextColour, kSoftInk}}},

      {TopBar, {0, 0, 1024, 80}, {}, {{Navigation, PageNavigation::Wrap}}},
      {TopClock, {18, 40}, kClock},
      {ButtonStrip, {208, 49, 816, 20}, {}, {{NoWrap, true}, {ListSpacing, 22}}},
      {.Key = Language, .Look = kBarButton, .Icon = {kImageLanguage, kImageLanguageActive}},
      {.Key = Favorites, .Look = kBarButton, .Icon = {kImageFavourites, kImageFavouritesActive}},
      {.Key = Fans, .Look = kBarButton, .Icon = {kImageFan, kImageFanActive}},
      {.Key = HotKeys, .Look = kBarButton, .Icon = {kImageKeys, kImageKeysActive}},

      {BottomBar, {0, 704, 1016, 20}, {}, {{PartMode, RowPartMode::ArrowsRightAligned}}},
      {.Key = LastModified, .Look = kBarButton, .Icon = {kImageHistory, kImageHistoryActive}},
      {.Key = EasyMode, .Look = kBarButton, .Icon = {kImageDashboard, kImageDashboardActive}},
      {.Key = Faq, .Look = kBarButton, .Icon = {kImageSearch, kImageSearchActive}},
      {Divider, {0, 0, 1, 20}, kRuleLine},

      {Monitor, {844, 80, 180, 608}, kCard, {{TimerTicks, 2}}},
      {MonitorIcon, {11, 6, 20, 20}, {}, {{ImageIdNormal, kImageMonitor}}},
      {MonitorTitle, {38, 7, 140}, kBody},
      {MonitorRule, {0, 0, 180, 1}, kRuleLine},
      {MonitorHeading, {0, 0, 156}, kHeading},
      {MonitorLabel, {0, 0, 78}, kLabel, {{FontSize, 12}}},
      {MonitorValue, {0, 0, 78}, kBody},
  };
};
