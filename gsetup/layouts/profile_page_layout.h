// The overclocking-profile page: the firmware's identity, the drives beside the current folder, and the keys.
#pragma once

#include "gsetup/layouts/theme.h"
#include "gsetup/profiles/profile_page.h"

struct ProfilePageLayout : ScreenLayout {
  enum : NodeId {
    Root = 1,
    Header,
    TitlePicture,
    Logo,
    Title,
    Introduction,
    FlashCard,
    FlashHeading,
    Model,
    Version,
    Date,
    Path,
    DriveHeading,
    FolderHeading,
    DriveList,
    FileList,
    Footer,
    HelpIcon,
    HelpHeading,
    Keys,
    Exit,
  };

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = Page, .On = {.Cancel = ConfirmProfileExit, .Key = OnProfileKey}},
      {.Id = Header, .Parent = Root, .Kind = Picture},
      {.Id = TitlePicture, .Parent = Root, .Kind = Picture},
      {.Id = Logo, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText, .Text = STR_PROFILE_TITLE},
      {.Id = Introduction, .Parent = Root, .Kind = StaticText, .Text = STR_PROFILE_INTRODUCTION},
      {.Id = FlashCard, .Parent = Root, .Kind = Picture},
      {.Id = FlashHeading, .Parent = Root, .Kind = StaticText, .Text = STR_PROFILE_FLASH},
      {.Id = Model, .Parent = Root, .Kind = StaticText},
      {.Id = Version, .Parent = Root, .Kind = StaticText},
      {.Id = Date, .Parent = Root, .Kind = StaticText},
      {.Id = Path, .Parent = Root, .Kind = StaticText, .Source = FillProfilePath},
      {.Id = DriveHeading, .Parent = Root, .Kind = StaticText, .Text = STR_PROFILE_DRIVE},
      {.Id = FolderHeading, .Parent = Root, .Kind = StaticText, .Text = STR_PROFILE_FOLDER},
      {.Id = DriveList, .Parent = Root, .Kind = ListBox, .Source = FillProfileDriveList, .Handler = OnProfileDriveList},
      {.Id = FileList, .Parent = Root, .Kind = ListBox, .Source = FillProfileFileList, .Handler = OnProfileFileList},
      {.Id = Footer, .Parent = Root, .Kind = Picture},
      {.Id = HelpIcon, .Parent = Root, .Kind = Picture},
      {.Id = HelpHeading, .Parent = Root, .Kind = StaticText, .Text = STR_PROFILE_HELP},
      {.Id = Keys, .Parent = Root, .Kind = StaticText, .Text = STR_PROFILE_KEYS},
      {.Id = Exit, .Parent = Root, .Kind = Button, .Text = STR_PROFILE_EXIT, .Handler = ConfirmProfileExit},
  };

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen, kScreen},
      {Header, {}, kHeader},
      {TitlePicture, {724, 2, 300, 40}, {}, {{ImageIdNormal, kImageTraces}}},
      {Logo, {17, 5}, kLogo},
      {Title, {122, 13, 560}, kTitle, {{TextColour, kSoftInk}}},
      {Introduction, {20, 50, 984}, kSoftBody},
      {FlashCard, {20, 96, 984, 72}, kCard},
      {FlashHeading, {36, 106, 300}, kHeading},
      {Model, {36, 136, 310}, kBody},
      {Version, {364, 136, 310}, kBody},
      {Date, {692, 136, 296}, kBody},
      {DriveHeading, {22, 186, 200}, kHeading},
      {FolderHeading, {242, 186, 150}, kHeading},
      {DriveList, {20, 212, 204, 386}, kList},
      {FileList, {240, 212, 764, 386}, kList},
      {Path, {22, 610, 980}, kSoftBody},
      {Footer, {0, 648, 1024, 120}, kBarSurface},
      {HelpIcon, {18, 657, 26, 26}, {}, {{ImageIdNormal, kImageHelp}}},
      {HelpHeading, {52, 661, 300}, kHeading},
      {Keys, {52, 688, 810}, kSoftBody},
      {Exit, {874, 712}, kButton},
  };
};
