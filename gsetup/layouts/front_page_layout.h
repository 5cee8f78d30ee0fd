// The front page, and the two popups that it opens. Tiles and list rows are added when they are built.
#pragma once

#include "gsetup/actions/actions.h"
#include "gsetup/layouts/theme.h"

// The page itself is a backdrop, a logo, two texts and an empty ReorderList, into which the tiles
// go; their looks wait in kStyle under the tiles' own ids. BootPopupLayout below serves two popups
// with one style table and two row tables, which differ in their texts, in the kind of list and in
// the function that closing leads to.
struct FrontPageLayout : ScreenLayout {
  // "FPLayoutOrder" stores the tiles' ids.
  enum : NodeId {
    Root = 1,
    Backdrop,
    Title,
    Hint,
    // Since these numbers are stored, the tiles must stay 5 to 9, and a new tile needs an unused
    // number. An id inserted above would not move them but would itself become 5, a duplicate that
    // the language accepts silently.
    SetupTile = 5,
    LeaveTile,
    ShellTile,
    BootPriorityTile,
    BootOverrideTile,
    Tiles,
    Logo,
  };

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = LauncherRoot},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Logo, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText, .Text = STR_FRONT_PAGE_TITLE},
      {.Id = Hint, .Parent = Root, .Kind = StaticText, .Text = STR_FRONT_PAGE_HINT},
      {.Id = Tiles, .Parent = Root, .Kind = ReorderList},
  };

  // Five tiles of 168 with four gaps of 12 take 840 + 48 = 888, which fits the 900 of the Tiles
  // box; a sixth would not.
  static constexpr PROPERTY_ITEM kTile[] = {
      {ButtonWidth, 168},
      {IconSize, 168},
      {IconPlace, IconPlacement::Above},
      {FontSize, kItemSize},
      {TextColour, kSoftInk},
      {HoverTextColour, kInk},
      {FocusedTextColour, kAccent},
      {HoverFocusedTextColour, kAccent},
  };

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen, kScreen},
      {Backdrop, kFullScreen, {}, {{ImageIdNormal, kImageFrontBackdrop}}},
      {Logo, {17, 5}, kLogo},
      {Title, {74, 176, 876}, kTitle, {{FontSize, 36}}},
      {Hint, {75, 232, 876}, kSoftBody},
      {Tiles, {68, 290, 900, 250}, {}, {{Direction, ListDirection::Horizontal}, {ListSpacing, 12}}},
      {.Key = SetupTile, .Look = kTile, .Icon = {kImageTileSetup, kImageTileSetupActive}},
      {.Key = LeaveTile, .Look = kTile, .Icon = {kImageTileContinue, kImageTileContinueActive}},
      {.Key = ShellTile, .Look = kTile, .Icon = {kImageTileShell, kImageTileShellActive}},
      {.Key = BootPriorityTile, .Look = kTile, .Icon = {kImageTilePriority, kImageTilePriorityActive}},
      {.Key = BootOverrideTile, .Look = kTile, .Icon = {kImageTileOverride, kImageTileOverrideActive}},
  };
};

// The ids are shared by both row tables, so a change to a box or a look shows in both popups.
struct BootPopupLayout : ScreenLayout {
  enum : NodeId { Root = 1, Backdrop, Band, Title, Rule, Heading, Hint, List, Entry, Close };

  // The list is a ReorderList, since here the entries can be moved. Root's cancel event and the
  // Close button lead to the same function, so both ways out are treated alike.
  static constexpr LAYOUT_RECORD kPriorityRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = DialogRoot, .On = {.Cancel = AskSaveBootOrder}},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText, .Text = STR_BOOT_POPUP_TITLE},
      {.Id = Rule, .Parent = Root, .Kind = Separator},
      {.Id = Heading, .Parent = Root, .Kind = StaticText, .Text = STR_BOOT_POPUP_ORDER},
      {.Id = Hint, .Parent = Root, .Kind = StaticText, .Text = STR_BOOT_POPUP_ORDER_HINT},
      {.Id = List, .Parent = Root, .Kind = ReorderList},
      {.Id = Close, .Parent = Root, .Kind = Button, .Text = STR_EXIT_ESC, .Handler = AskSaveBootOrder},
  };

  // The same tree with a plain VerticalList, whose entries keep their order.
  static constexpr LAYOUT_RECORD kOverrideRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = DialogRoot, .On = {.Cancel = AskSaveExitFromFrontPage}},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText, .Text = STR_OVERRIDE_POPUP_TITLE},
      {.Id = Rule, .Parent = Root, .Kind = Separator},
      {.Id = Heading, .Parent = Root, .Kind = StaticText, .Text = STR_TILE_BOOT_OVERRIDE},
      {.Id = Hint, .Parent = Root, .Kind = StaticText, .Text = STR_OVERRIDE_POPUP_HINT},
      {.Id = List, .Parent = Root, .Kind = VerticalList},
      {.Id = Close, .Parent = Root, .Kind = Button, .Text = STR_EXIT_ESC, .Handler = AskSaveExitFromFrontPage},
  };

  // The list's height of 320 holds eight entries, 8 * 36 + 7 * 4 = 316. Its direction is set
  // explicitly because the same table styles both kinds of list.
  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {Backdrop, kFullScreen, kBackdrop},
      {Band, {0, 134, 1024, 500}, kDialogBand},
      {Title, {256, 146, 512}, kTitle},
      {Rule, {256, 174, 512}, kSeparator},
      {Heading, {256, 192, 512}, kHeading},
      {Hint, {256, 216, 512}, kLabel},
      {List, {256, 246, 528, 320}, {}, {{Direction, ListDirection::Vertical}, {ListSpacing, 4}}},
      {Entry, {0, 0, 512, 36}, kRowButton, {{IconSize, 32}, {IconPlace, IconPlacement::Left}, {TextX, 6}}},
      {Close, {628, 583, 140}, kButton},
  };
};
