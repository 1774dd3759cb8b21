/*
 * Keeps the global Favorites table in step with the FAVORITES section of the settings file and
 * derives the menu from it. Reading replaces every row from the file, and writing puts every row
 * back, used or not, so both cover exactly kFavoriteCount rows. Menu captions, tags and enabled
 * flags come from the current table, while shortcuts and extra items come from a fixed design
 * built once.
 */
#include "core/Favorites.h"

#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/IniFile.h"
#include "core/PathText.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"

// Global table shared with callers; a row with both fields empty is unused.
std::array<FavoriteRow, kFavoriteCount> Favorites;

namespace {
const QString kSection = QStringLiteral("FAVORITES");

QString withTrailingSeparator(const QString& path) {
  // An empty path stays empty, so an unset favourite is not turned into "/".
  return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

// A caption for a favourite the manager left without one: the folder's own name, so the
// row survives the next reading (which drops rows without a caption).
QString captionFromFolder(const QString& path) {
  QString name = fctGetLastPathPart(path);
  while (name.endsWith(u'/')) name.chop(1);
  return name.isEmpty() ? QStringLiteral("/") : name;
}
}  // namespace

// The row number is zero-padded to three digits, e.g. row 7 gives "007Caption".
QString fctFavoriteCaptionKey(int row) { return QStringLiteral("%1Caption").arg(row, 3, 10, QLatin1Char('0')); }

QString fctFavoritePathKey(int row) { return QStringLiteral("%1Path").arg(row, 3, 10, QLatin1Char('0')); }

void subReadFavorites() {
  // A settings file that cannot be read counts as an empty document, which clears every row.
  const IniDocument document = fctReadSettingsDocument(fctGetSettingsFile()).value_or(IniDocument());
  const auto read = [&](const QString& key) { return fctSettingsValue(document, kSection, key); };
  for (int i = 0; i < kFavoriteCount; ++i) {
    const QString caption = read(fctFavoriteCaptionKey(i));
    const QString path = withTrailingSeparator(read(fctFavoritePathKey(i)));
    // A row is kept only with both caption and path; either one missing clears the whole row.
    Favorites[i] = !caption.isEmpty() && !path.isEmpty() ? FavoriteRow{caption, path} : FavoriteRow{};
  }
}

void subWriteFavorites() {
  const QString file = fctGetSettingsFile();
  // Read before the check, which may make a read-only file writable: a file that cannot be
  // read is not touched at all.
  if (fctSettingsFileKept(file)) return;
  std::optional<IniDocument> read = fctReadSettingsDocument(file);
  if (!read || !fctCheckSettingsWritable(file)) return;
  IniDocument& document = *read;
  for (int i = 0; i < kFavoriteCount; ++i) {
    const QString path = withTrailingSeparator(Favorites[i].path);
    QString caption = Favorites[i].caption;
    if (caption.isEmpty() && !path.isEmpty()) caption = captionFromFolder(path);
    const bool inUse = !caption.isEmpty() && !path.isEmpty();
    // Unused rows still get both keys, written empty, so stale values in the file are overwritten;
    // keys are written upper-cased, e.g. "007CAPTION".
    document.setValue(kSection, fctFavoriteCaptionKey(i).toUpper(), inUse ? caption : QString());
    document.setValue(kSection, fctFavoritePathKey(i).toUpper(), inUse ? path : QString());
  }
  const IniWriteResult result = writeIniFile(file, document);
  // A failed write is shown to the user rather than thrown; the table keeps its values.
  if (!result.ok) subShowError(runtimeErrorFromErrno(result.errnoValue));
}

std::array<FavoritesMenuItem, kFavoriteCount> fctFavoritesMenuItems() {
  std::array<FavoritesMenuItem, kFavoriteCount> items;
  for (int i = 0; i < kFavoriteCount; ++i) {
    const FavoriteRow& row = Favorites[i];
    FavoritesMenuItem& item = items[i];
    // Empty rows stay hidden; every other row is shown, but only one whose folder exists gets a
    // tag and is enabled.
    if (row.caption.isEmpty() && row.path.isEmpty()) continue;  // hidden
    item.visible = true;
    if (row.path.isEmpty()) {
      item.caption = QStringLiteral("<no path>");
      continue;
    }
    QString folder = row.path;
    if (!fctFolderExists(folder)) {
      item.caption = QStringLiteral("<path error>");
      continue;
    }
    // The row number becomes the mnemonic, e.g. row 3 captioned "Holiday" reads "&3: Holiday".
    item.caption =
        QStringLiteral("&%1: %2").arg(i).arg(row.caption.isEmpty() ? QStringLiteral("<no name>") : row.caption);
    item.tag = folder;
    item.enabled = true;
  }
  return items;
}

const std::array<FavoritesMenuDesignItem, kFavoritesMenuItemCount>& favoritesMenuDesign() {
  static const std::array<FavoritesMenuDesignItem, kFavoritesMenuItemCount> design = [] {
    std::array<FavoritesMenuDesignItem, kFavoritesMenuItemCount> items;
    // Ctrl+F10 is left out: it opens the menu bar on many desktops.
    const Qt::Key keys[kFavoriteCount] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5,
                                          Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F11};
    for (int i = 0; i < kFavoriteCount; ++i) items[i].shortcut = QKeySequence(Qt::CTRL | keys[i]);
    // Items 0 to 9 are the favourites, item 10 a separator, item 11 Manage with Ctrl+T.
    items[10].separator = true;
    items[11].caption = QStringLiteral("&Manage...");
    items[11].shortcut = QKeySequence(Qt::CTRL | Qt::Key_T);
    return items;
  }();
  return design;
}
