/*
 * Serves the program's button, tray and splash pictures from compiled-in Qt resources. Every
 * lookup calls ensureResources before it builds a path, so the resources are registered on first
 * need and only once. Strip places 1 to 43 map through one table to a key and a file. Named
 * buttons map through a second array indexed by the enum. Strip and button icons are cached per
 * file after their first load.
 */
#include "core/ButtonPictures.h"

#include <QHash>
#include <QPixmap>
#include <array>
#include <iterator>

// The pictures live in a static library, whose resources must be registered by hand (and
// from outside any namespace).
static void registerButtonPictures() { Q_INIT_RESOURCE(button_pictures); }

namespace {

void ensureResources() {
  // A function-local static runs its initializer exactly once, even when several threads call this
  // at the same time.
  static const bool registered = [] {
    registerButtonPictures();
    return true;
  }();
  (void)registered;
}

struct PictureEntry {
  const char* key;
  const char* file;
};

// Order matters: place n is entry n-1. Place 5 has an empty key.
constexpr std::array<PictureEntry, ButtonPictures::kPictureCount> kPictures = {{
    {"about", "01-about"},
    {"website", "02-website"},
    {"restore", "03-restore"},
    {"close", "04-close"},
    {"", "05-hide"},
    {"properties", "06-properties"},
    {"show", "07-show"},
    {"save", "08-save"},
    {"print", "09-print"},
    {"search", "10-search"},
    {"copy", "11-copy"},
    {"paste", "12-paste"},
    {"refresh", "13-refresh"},
    {"delete", "14-delete"},
    {"explore", "15-explore"},
    {"play", "16-play"},
    {"newWin", "17-newWin"},
    {"minAllWin", "18-minAllWin"},
    {"closeAllWin", "19-closeAllWin"},
    {"undo", "20-undo"},
    {"redo", "21-redo"},
    {"update", "22-update"},
    {"resize", "23-resize"},
    {"set path", "24-set-path"},
    {"rename", "25-rename"},
    {"crypt", "26-crypt"},
    {"exif data", "27-exif-data"},
    {"info", "28-info"},
    {"newFolder", "29-newFolder"},
    {"readme", "30-readme"},
    {"email", "31-email"},
    {"donation", "32-donation"},
    {"filename", "33-filename"},
    {"filenamepath", "34-filenamepath"},
    {"filepath", "35-filepath"},
    {"htmltag", "36-htmltag"},
    {"selectAll", "37-selectAll"},
    {"visualEffects", "38-visualEffects"},
    {"setWallpaper", "39-setWallpaper"},
    {"openPb", "40-openPb"},
    {"iconExtr", "41-iconExtr"},
    {"webimage", "42-webimage"},
    {"colorpicker", "43-colorpicker"},
}};

// Indexed by the value of Button, so this order must follow the enum. The static_assert in button
// checks only the count.
constexpr const char* kButtonFiles[] = {
    "b-previous",        "b-next",       "b-stop",          "b-cut", "b-folderUp", "b-openWith", "b-clipboardToFile",
    "b-fileToClipboard", "b-thumbnails", "b-folderPictures"};

QString resourcePath(const char* file) {
  return QStringLiteral(":/glimmerpane/") + QLatin1String(file) + QStringLiteral(".png");
}

// Windows ask for the same pictures again and again: each is read once.
QIcon keptIcon(const char* file) {
  // Keyed by pointer, not by text. Each call passes an entry of the tables here, and the same
  // entry always gives the same pointer.
  static QHash<const char*, QIcon> kept;
  auto found = kept.find(file);
  if (found == kept.end()) {
    ensureResources();
    found = kept.insert(file, QIcon(resourcePath(file)));
  }
  return *found;
}

}  // namespace

namespace ButtonPictures {

QIcon picture(int place) {
  // Places count from 1, so place 1 reads kPictures[0].
  if (place < 1 || place > kPictureCount) return QIcon();
  return keptIcon(kPictures[size_t(place - 1)].file);
}

QIcon button(Button which) {
  static_assert(std::size(kButtonFiles) == size_t(Button::FolderPictures) + 1);
  // The enum's value is the index: Button::Cut, value 3, reads "b-cut".
  return keptIcon(kButtonFiles[size_t(which)]);
}

QString keyOf(int place) {
  if (place < 1 || place > kPictureCount) return QString();
  // Place 5 gives an empty text, just like a place out of range.
  return QLatin1String(kPictures[size_t(place - 1)].key);
}

QString spinArrowFile(bool up) {
  ensureResources();
  // Returns only a path, so registration must happen here, before a style sheet refers to it.
  return resourcePath(up ? "spin-up" : "spin-down");
}

// The tray and splash pictures are loaded anew on each call and are not cached.
QIcon readyTrayIcon() {
  ensureResources();
  return QIcon(QStringLiteral(":/glimmerpane/tray-ready.png"));
}

QIcon busyTrayIcon() {
  ensureResources();
  return QIcon(QStringLiteral(":/glimmerpane/tray-busy.png"));
}

QPixmap splashPicture() {
  ensureResources();
  return QPixmap(QStringLiteral(":/glimmerpane/splash.png"));
}

}  // namespace ButtonPictures
