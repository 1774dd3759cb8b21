#pragma once

#include <QKeySequence>
#include <QString>
#include <array>

// The ten favourite folders, kept in the settings file's FAVORITES section as
// "003CAPTION" / "003PATH" (row index in three digits).
struct FavoriteRow {
  QString caption;
  QString path;  // ends with "/" once read from the file
};
inline constexpr int kFavoriteCount = 10;
extern std::array<FavoriteRow, kFavoriteCount> Favorites;

// Fills Favorites from the settings file; a row needs both caption and path.
void subReadFavorites();
// Writes Favorites to the FAVORITES section only, when the settings file may be written.
void subWriteFavorites();

QString fctFavoriteCaptionKey(int row);
QString fctFavoritePathKey(int row);

// What one favourite item of the Favorites menu shows.
struct FavoritesMenuItem {
  QString caption;
  QString tag;  // the folder a click goes to
  bool enabled = false;
  bool visible = false;
};
// Items 0 to 9 as the current Favorites table gives them.
std::array<FavoritesMenuItem, kFavoriteCount> fctFavoritesMenuItems();

// The menu as designed: items 0 to 9 (favourites), 10 a separator, 11 "&Manage...".
struct FavoritesMenuDesignItem {
  QString caption;
  QKeySequence shortcut;
  bool separator = false;
};
inline constexpr int kFavoritesMenuItemCount = 12;
inline constexpr int kFavoritesManageItem = 11;
const std::array<FavoritesMenuDesignItem, kFavoritesMenuItemCount>& favoritesMenuDesign();
