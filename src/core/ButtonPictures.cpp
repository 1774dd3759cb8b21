#include "core/ButtonPictures.h"

#include <QPixmap>
#include <array>

// The pictures live in a static library, whose resources must be registered by hand (and
// from outside any namespace).
static void registerButtonPictures() { Q_INIT_RESOURCE(button_pictures); }

namespace {

void ensureResources() {
  static const bool registered = [] {
    registerButtonPictures();
    return true;
  }();
  (void)registered;
}

struct PictureEntry {
  const char* key;
  const char* themeName;
  const char* file;
};

constexpr std::array<PictureEntry, ButtonPictures::kPictureCount> kPictures = {{
    {"about", "help-about", "01-about"},
    {"website", "applications-internet", "02-website"},
    {"restore", "view-restore", "03-restore"},
    {"close", "application-exit", "04-close"},
    {"", "go-bottom", "05-hide"},
    {"properties", "document-properties", "06-properties"},
    {"show", "image-x-generic", "07-show"},
    {"save", "document-save-as", "08-save"},
    {"print", "document-print", "09-print"},
    {"search", "edit-find", "10-search"},
    {"copy", "edit-copy", "11-copy"},
    {"paste", "edit-paste", "12-paste"},
    {"refresh", "view-refresh", "13-refresh"},
    {"delete", "edit-delete", "14-delete"},
    {"explore", "system-file-manager", "15-explore"},
    {"play", "media-playback-start", "16-play"},
    {"newWin", "window-new", "17-newWin"},
    {"minAllWin", "go-down", "18-minAllWin"},
    {"closeAllWin", "window-close", "19-closeAllWin"},
    {"undo", "edit-undo", "20-undo"},
    {"redo", "edit-redo", "21-redo"},
    {"update", "system-software-update", "22-update"},
    {"resize", "zoom-fit-best", "23-resize"},
    {"set path", "folder-open", "24-set-path"},
    {"rename", "edit-rename", "25-rename"},
    {"crypt", "dialog-password", "26-crypt"},
    {"exif data", "camera-photo", "27-exif-data"},
    {"info", "dialog-information", "28-info"},
    {"newFolder", "folder-new", "29-newFolder"},
    {"readme", "text-x-generic", "30-readme"},
    {"email", "mail-message-new", "31-email"},
    {"donation", "emblem-favorite", "32-donation"},
    {"filename", "text-x-generic-template", "33-filename"},
    {"filenamepath", "document-open", "34-filenamepath"},
    {"filepath", "folder", "35-filepath"},
    {"htmltag", "text-html", "36-htmltag"},
    {"selectAll", "edit-select-all", "37-selectAll"},
    {"visualEffects", "applications-graphics", "38-visualEffects"},
    {"setWallpaper", "preferences-desktop-wallpaper", "39-setWallpaper"},
    {"openPb", "applications-graphics", "40-openPb"},
    {"iconExtr", "applications-utilities", "41-iconExtr"},
    {"webimage", "network-workgroup", "42-webimage"},
    {"colorpicker", "color-select", "43-colorpicker"},
}};

QString resourcePath(const char* file) {
  return QStringLiteral(":/glimmerpane/") + QLatin1String(file) + QStringLiteral(".png");
}

}  // namespace

namespace ButtonPictures {

QIcon picture(int place) {
  if (place < 1 || place > kPictureCount) return QIcon();
  ensureResources();
  const PictureEntry& entry = kPictures[size_t(place - 1)];
  return QIcon::fromTheme(QLatin1String(entry.themeName), QIcon(resourcePath(entry.file)));
}

QString keyOf(int place) {
  if (place < 1 || place > kPictureCount) return QString();
  return QLatin1String(kPictures[size_t(place - 1)].key);
}

QString themeNameOf(int place) {
  if (place < 1 || place > kPictureCount) return QString();
  return QLatin1String(kPictures[size_t(place - 1)].themeName);
}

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
