// The favourites picker: the forms and the tree of the chosen one on the left, the favourites on the right.
#pragma once

#include "gsetup/layouts/theme.h"

// The picker's tables tie its buttons to the handlers declared here and give every node its place
// and look. The fixed frame comes from kRows, while form buttons, trees and favourite rows have
// only styles, which are applied as the lists are filled. The Exit button and Root's cancel event
// both end in CloseFavoritesPicker, so there is one way out to maintain.
void OnPickerScrollUp();
void OnPickerScrollDown();
void OnExpandAll();
void OnRecoverDefaultFavorites();
void OnDeleteAllFavorites();
void CloseFavoritesPicker();
// Takes the place of the hot keys.
inline void OnPickerIdle() {}

struct FavoritesPickerLayout : ScreenLayout {
  enum : NodeId {
    Root = 1,
    Backdrop,
    Panel,
    TreeTitle,
    FavoritesTitle,
    FormList,
    TreeArea,
    TreeBar,
    ScrollUp,
    ScrollDown,
    ExpandAll,
    FavoritesArea,
    FavoritesList,
    HelpIcon,
    Help,
    RecoverDefault,
    DeleteAll,
    Exit,

    // Added as the picker is filled.
    FormButton,
    // The box, 404 by 527 at 6, 6, is cut to fit TreeArea with a margin of 6 at the left, top and
    // bottom: 6 + 527 + 6 = 539. Resize the two together.
    Tree,
    TreeRow,
    // Shares kTreeRow with TreeRow and differs only in HasChildren, which marks it as a row that
    // can be opened.
    BranchRow,
    FavoriteRow,
  };

  // A parent stands before its children here, and each node hangs directly under Root. FormList
  // and FavoritesList start empty.
  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root,
       .Kind = AnimatedPage,
       .Subtype = PopupRoot,
       .On = {.Cancel = CloseFavoritesPicker, .Key = OnPickerIdle}},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Panel, .Parent = Root, .Kind = Picture},
      {.Id = TreeTitle, .Parent = Root, .Kind = StaticText, .Text = STR_SETUP_TREE_MAP},
      {.Id = FavoritesTitle, .Parent = Root, .Kind = StaticText, .Text = STR_FAVORITES_TITLE},
      {.Id = FormList, .Parent = Root, .Kind = VerticalList},
      {.Id = TreeArea, .Parent = Root, .Kind = Page},
      {.Id = TreeBar, .Parent = Root, .Kind = Picture},
      {.Id = ScrollUp, .Parent = Root, .Kind = Button, .Handler = OnPickerScrollUp},
      {.Id = ScrollDown, .Parent = Root, .Kind = Button, .Handler = OnPickerScrollDown},
      {.Id = ExpandAll, .Parent = Root, .Kind = Button, .Text = STR_EXPAND_ALL, .Handler = OnExpandAll},
      {.Id = FavoritesArea, .Parent = Root, .Kind = Picture},
      {.Id = FavoritesList, .Parent = Root, .Kind = VerticalList},
      {.Id = HelpIcon, .Parent = Root, .Kind = Picture},
      {.Id = Help, .Parent = Root, .Kind = StaticText, .Text = STR_FAVORITES_INSTRUCTIONS},
      {.Id = RecoverDefault,
       .Parent = Root,
       .Kind = Button,
       .Text = STR_RECOVER_DEFAULT,
       .Handler = OnRecoverDefaultFavorites},
      {.Id = DeleteAll, .Parent = Root, .Kind = Button, .Text = STR_DELETE_ALL, .Handler = OnDeleteAllFavorites},
      {.Id = Exit, .Parent = Root, .Kind = Button, .Text = STR_EXIT_ESC, .Handler = CloseFavoritesPicker},
  };

  // Holds the pictures for both the closed and the open branch, so opening one needs no other
  // look. Leaf rows carry them too, without HasChildren.
  static constexpr PROPERTY_ITEM kTreeRow[] = {
      {AutoSizeHeight, true},
      {FontSize, kBodySize},
      {TextVAlign, TextAlignment::Centre},
      {CollapsedMarkerId, kImageBranchClosed},
      {ExpandedMarkerId, kImageBranchOpen},
      {RowButtonId, kImageAddFavourite},
      {RowButtonHoverId, kImageAddFavouriteActive},
  };

  // The scroll buttons turn AutoSizeTitle off because they have no text and keep their width of
  // 18. The three buttons at the lower right fill the width of the favourites column with gaps of
  // 6: 594 + 183 + 6 = 783, 783 + 110 + 6 = 899, and 899 + 110 = 1009, which is also 594 + 415.
  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {Backdrop, kFullScreen, kBackdrop},
      {Panel, {0, 42, 1024, 659}, kDialogBand},
      {TreeTitle, {15, 66, 560}, kTitle},
      {FavoritesTitle, {594, 66, 415}, kTitle},
      {FormList, {15, 108, 146, 575}, {}, {{ListSpacing, 2}}},
      {FormButton, {0, 0, 146}, kRowButton},
      {TreeArea, {165, 108, 414, 539}, kCard, {{Navigation, PageNavigation::WrapIfTopLevel}}},
      {Tree, {6, 6, 404, 527}},
      {TreeRow, {0, 0, 404}, kTreeRow},
      {BranchRow, {0, 0, 404}, kTreeRow, {{HasChildren, true}}},
      {TreeBar, {165, 648, 414, 35}, kCard},
      {ScrollUp, {175, 656, 18}, kBarButton, {{AutoSizeTitle, false}}, {kImageScrollUp, kImageScrollUpActive}},
      {ScrollDown, {205, 656, 18}, kBarButton, {{AutoSizeTitle, false}}, {kImageScrollDown, kImageScrollDownActive}},
      {ExpandAll, {245, 656}, kBarButton, {}, {kImageExpandAll, kImageExpandAllActive}},
      {FavoritesArea, {594, 108, 415, 390}, kCard},
      {FavoritesList, {600, 114, 403, 378}, {}, {{ListSpacing, 1}}},
      {FavoriteRow,
       {0, 0, 391, 26},
       kRowButton,
       {{FieldButtonId, kImageRemoveFavourite}, {FieldButtonHoverId, kImageRemoveFavouriteActive}}},
      {HelpIcon, {594, 510, 26, 26}, {}, {{ImageIdNormal, kImageHelp}}},
      {Help, {628, 514, 381}, kSoftBody, {{FontSize, kSmallSize}}},
      {RecoverDefault, {594, 648, 183}, kButton},
      {DeleteAll, {783, 648, 110}, kButton},
      {Exit, {899, 648, 110}, kButton},
  };
};
