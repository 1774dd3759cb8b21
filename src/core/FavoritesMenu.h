#pragma once

class QMenu;

// The main window's Favorites menu. Its favourite items are the control array
// "mnuFavoritesFav" (QActions, indexes 0 to 11) inside the main window.

// Fills an empty menu with the designed items (favourites 0 to 9, separator, Manage...).
void subCreateFavoritesMenuItems(QMenu* mnuFavorites);
// Sets items 0 to 9 from Favorites; the separator and Manage... stay as they are. Does
// nothing while the main window is not loaded.
void subBuildFavoritesMenu();
