// The update utility: the running firmware and the chosen file side by side, above the drives and the open folder.
#pragma once

#include "gsetup/layouts/theme.h"
#include "update/choice_button.h"
#include "update/internet/internet_update.h"
#include "update/utility/update_page.h"

struct UpdatePageLayout : ScreenLayout {
  // clang-format off
  enum : NodeId {
    Root = 1, Header, TitlePicture, Logo, Title,
    RunningCard, RunningIcon, NewCard, NewIcon,
    StorageIcon, StorageTitle, Internet, Rule, Path, DriveTitle, FolderTitle, DriveCard, FolderCard, Drives, Files,
    Footer, HelpGroup, HelpIcon, HelpTitle, HelpKeys, Exit, ProgressGroup, Status, Bar,
    // Only keys of the style.
    CardTitle, Model, Version, Date,
  };

  static constexpr UINTN kModel = UINTN(FirmwareLine::Model);
  static constexpr UINTN kVersion = UINTN(FirmwareLine::Version);
  static constexpr UINTN kDate = UINTN(FirmwareLine::Date);

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = Page, .On = {.Cancel = LeaveFlashUtility, .Key = [] {}}},
      {.Id = Header, .Parent = Root, .Kind = Picture},
      {.Id = TitlePicture, .Parent = Root, .Kind = Picture},
      {.Id = Logo, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText, .Text = STR_UTILITY_TITLE},

      {.Id = RunningCard, .Parent = Root, .Kind = Page},
      {.Id = RunningIcon, .Parent = RunningCard, .Kind = Picture},
      {.Parent = RunningCard, .Kind = StaticText, .Key = CardTitle, .Text = STR_UTILITY_FLASH},
      {.Parent = RunningCard, .Kind = StaticText, .Key = Model, .Source = FillRunningFirmwareLine, .Argument = kModel},
      {.Parent = RunningCard, .Kind = StaticText, .Key = Version, .Source = FillRunningFirmwareLine,
       .Argument = kVersion},
      {.Parent = RunningCard, .Kind = StaticText, .Key = Date, .Source = FillRunningFirmwareLine, .Argument = kDate},

      {.Id = NewCard, .Parent = Root, .Kind = Page},
      {.Id = NewIcon, .Parent = NewCard, .Kind = Picture},
      {.Parent = NewCard, .Kind = StaticText, .Key = CardTitle, .Text = STR_UTILITY_FILE},
      {.Parent = NewCard, .Kind = StaticText, .Key = Model, .Source = FillNewFirmwareLine, .Argument = kModel},
      {.Parent = NewCard, .Kind = StaticText, .Key = Version, .Source = FillNewFirmwareLine, .Argument = kVersion},
      {.Parent = NewCard, .Kind = StaticText, .Key = Date, .Source = FillNewFirmwareLine, .Argument = kDate},

      {.Id = StorageIcon, .Parent = Root, .Kind = Picture},
      {.Id = StorageTitle, .Parent = Root, .Kind = StaticText, .Text = STR_STORAGE_DEVICES},
      {.Id = Rule, .Parent = Root, .Kind = Picture},
      {.Id = DriveTitle, .Parent = Root, .Kind = StaticText, .Text = STR_UTILITY_DRIVE},
      {.Id = FolderTitle, .Parent = Root, .Kind = StaticText, .Text = STR_UTILITY_FOLDER},
      {.Id = DriveCard, .Parent = Root, .Kind = Picture},
      {.Id = FolderCard, .Parent = Root, .Kind = Picture},
      {.Id = Drives, .Parent = Root, .Kind = ListBox, .Source = FillUpdateDriveList, .Handler = OnVolumeSelected},
      {.Id = Files, .Parent = Root, .Kind = ListBox, .Source = FillFileList, .Handler = OnFileSelected},
      {.Id = Path, .Parent = Root, .Kind = StaticText, .Source = FillPathLine},

      {.Id = Footer, .Parent = Root, .Kind = Picture},
      {.Id = HelpGroup, .Parent = Root, .Kind = Page},
      {.Id = HelpIcon, .Parent = HelpGroup, .Kind = Picture},
      {.Id = HelpTitle, .Parent = HelpGroup, .Kind = StaticText, .Text = STR_UTILITY_HELP},
      {.Id = HelpKeys, .Parent = HelpGroup, .Kind = StaticText, .Text = STR_UTILITY_KEYS},
      {.Id = ProgressGroup, .Parent = Root, .Kind = Page},
      {.Id = Status, .Parent = ProgressGroup, .Kind = StaticText, .Text = STR_PROCESSING},
      {.Id = Bar, .Parent = ProgressGroup, .Kind = ProgressBar, .Source = FillFlashProgress},
      {.Id = Internet, .Parent = Root, .Kind = Button, .Source = FillInternetButton, .Handler = OpenConnectionPage},
      {.Id = Exit, .Parent = Root, .Kind = Button, .Text = STR_UTILITY_EXIT, .Handler = LeaveFlashUtility},
  };
  // clang-format on

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen, kScreen},
      {Header, {}, kHeader},
      {TitlePicture, {724, 20, 300, 40}, {}, {{ImageIdNormal, kImageTraces}}},
      {Logo, {24, 24}, kLogo},
      {Title, {132, 29, 580}, kTitle, {{TextColour, kSoftInk}}},

      {RunningCard, {24, 100, 480, 124}, kCard},
      {RunningIcon, {16, 14, 24, 24}, {}, {{ImageIdNormal, kImageFlashChip}}},
      {NewCard, {520, 100, 480, 124}, kCard},
      {NewIcon, {16, 14, 24, 24}, {}, {{ImageIdNormal, kImageImageFile}}},
      {CardTitle, {52, 16, 410}, kHeading},
      {Model, {52, 46, 410}, kBody},
      {Version, {52, 68, 410}, kBody},
      {Date, {52, 90, 410}, kBody},

      {StorageIcon, {24, 246, 24, 24}, {}, {{ImageIdNormal, kImageStorage}}},
      {StorageTitle, {56, 248, 600}, kHeading},
      {Internet, {770, 240, 230}, kButton},
      {Rule, {24, 284, 976, 1}, kRuleLine},
      {DriveTitle, {24, 296, 240}, kLabel},
      {FolderTitle, {280, 296, 720}, kLabel},
      {DriveCard, {24, 320, 240, 322}, kCard},
      {FolderCard, {280, 320, 720, 322}, kCard},
      {Drives, {24, 320, 240, 322}, kList},
      {Files, {280, 320, 720, 322}, kList},
      {Path, {24, 652, 976}, kSoftBody},

      {Footer, {0, 696, 1024, 72}, kBarSurface},
      {HelpGroup, {24, 696, 830, 72}},
      {HelpIcon, {0, 23, 26, 26}, {}, {{ImageIdNormal, kImageHelp}}},
      {HelpTitle, {40, 16, 790}, kBody},
      {HelpKeys, {40, 38, 790}, kLabel},
      {ProgressGroup, {24, 696, 830, 72}},
      {Status, {0, 12, 830}, kBody},
      {Bar, {0, 38, 830, 20}, kProgressBar},
      {Exit, {870, 714}, kButton},
  };
};

struct UpdateMethodLayout : ScreenLayout {
  enum : NodeId { Root = 1, Backdrop, Band, Emblem, Title, Prompt, Rule, ViaStorage, ViaInternet, Next };

  // clang-format off
  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = PopupRoot},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Emblem, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText, .Text = STR_UPDATE_METHOD_TITLE},
      {.Id = Prompt, .Parent = Root, .Kind = StaticText, .Text = STR_SELECT_UPDATE_METHOD},
      {.Id = Rule, .Parent = Root, .Kind = Separator},
      {.Id = ViaStorage, .Parent = Root, .Kind = Button, .Text = STR_VIA_STORAGE, .Handler = OnUpdateMethod,
       .Argument = UINTN(UpdateMethod::Storage)},
      {.Id = ViaInternet, .Parent = Root, .Kind = Button, .Text = STR_VIA_INTERNET, .Handler = OnUpdateMethod,
       .Argument = UINTN(UpdateMethod::Internet)},
      {.Id = Next, .Parent = Root, .Kind = Button, .Text = STR_NEXT, .Handler = OnUpdateMethodNext},
  };
  // clang-format on

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen, {}, {{Navigation, PageNavigation::Wrap}}},
      {Backdrop, kFullScreen, kBackdrop},
      {Band, {0, 229, 1024, 350}, kDialogBand},
      {Emblem, {137, 251, 64, 64}, {}, {{ImageIdNormal, kImageUpdateEmblem}}},
      {Title, {225, 253, 600}, kTitle},
      {Prompt, {225, 287, 600}, kSoftBody},
      {Rule, {225, 319, 600}, kSeparator},
      {ViaStorage, {225, 341}, ChoiceButton::kLook, {}, {kImageViaStorage, kImageViaStorage}},
      {ViaInternet, {225, 399}, ChoiceButton::kLook, {}, {kImageViaInternet, kImageViaInternet}},
      {Next, {695, 534}, kButton},
  };
};
