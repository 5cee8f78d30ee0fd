// The user's favourite questions, and the picker in which they are chosen.
#pragma once

#include <vector>

struct SETUP_CONTROL_RECORD;

// Once per run, after the advanced frame has been built: applies the default favourites unless the user has deleted
// them all, and reads the stored ones.
void LoadFavorites();

void OpenFavoritesPicker();

// The loaded questions among the favourites, in order. The My Favorite page asks each time that it opens.
std::vector<SETUP_CONTROL_RECORD*> GetFavoriteControls();

// Writes "MyFav", if the favourites have been loaded. An empty list deletes it.
void SaveFavorites();
