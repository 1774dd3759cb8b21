// Any bytes in as the settings file: the settings and the favourites read from it must not
// crash the reader, and what was read, written back and read again is what was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzFiles.h"
#include "core/Favorites.h"
#include "core/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The settings file lives in the program folder: here, the run's own folder.
  qputenv("GLIMMERPANE_HOME", fuzzfiles::folder().path().toLocal8Bit());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Settings files are a few kilobytes.
  if (size > 16 * 1024) return 0;
  QFile file(fctGetSettingsFile());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();

  subReadSettingsFile();
  const AppSettings read = Settings;
  subWriteSettingsFile();
  subReadSettingsFile();
  if (!(Settings == read)) std::abort();

  subReadFavorites();
  const auto favorites = Favorites;
  for (const FavoriteRow& row : favorites) {
    if (row.caption.isEmpty() != row.path.isEmpty()) std::abort();
    if (!row.path.isEmpty() && !row.path.endsWith(QLatin1Char('/'))) std::abort();
  }
  subWriteFavorites();
  subReadFavorites();
  for (int i = 0; i < kFavoriteCount; ++i)
    if (Favorites[i].caption != favorites[i].caption || Favorites[i].path != favorites[i].path) std::abort();
  fctFavoritesMenuItems();
  return 0;
}
