// The user's favourite questions. They are those of the board's main form set, and are stored when settings are saved.
#pragma once

#include <vector>

#include "platform/uefi/status.h"

struct SETUP_CONTROL_RECORD;

// Once per run, after the form sets have been loaded. Without a stored list the defaults apply, unless the user has
// deleted them all.
void LoadFavorites();

// Writes "MyFav", if the favourites have been loaded. An empty list deletes it.
EFI_STATUS SaveFavorites();

// The loaded questions among the favourites, in order. The My Favorite page asks each time that it opens.
std::vector<SETUP_CONTROL_RECORD*> GetFavoriteControls();

// Whether the control is one that can be chosen: a question or goto with a prompt, and not a repeated one.
bool CanBeFavorite(const SETUP_CONTROL_RECORD& Control);

// False when the question is a favourite already, or the list is full.
bool AddFavorite(const SETUP_CONTROL_RECORD& Control);
bool RemoveFavorite(const SETUP_CONTROL_RECORD& Control);

// Favourites whose questions are not loaded stay through both.
void DeleteAllFavorites();
void RecoverDefaultFavorites();

// Opens the popup in which they are chosen from the tree of forms: the Favorites button, and F3.
void OnFavoritesButton();
