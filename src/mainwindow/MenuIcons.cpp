#include "mainwindow/MenuIcons.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <array>

#include "core/AppError.h"
#include "mainwindow/MDIFormMain.h"

// The pictures live in a static library, whose resources must be registered by hand (and
// from outside any namespace).
static void registerMainWindowResources() { Q_INIT_RESOURCE(mainwindow_icons); }

namespace {

void ensureResources() {
  static const bool registered = [] {
    registerMainWindowResources();
    return true;
  }();
  (void)registered;
}

struct PictureEntry {
  const char* key;
  const char* themeName;
  const char* file;
};

constexpr std::array<PictureEntry, MenuIcons::kPictureCount> kPictures = {{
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

namespace MenuIcons {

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

const std::vector<Decoration>& decorations() {
  static const std::vector<Decoration> rows = {
      {"mnuMenuOPENPB", 40},
      {"mnuMenuOPENIE", 2},
      {"mnuMenuHIDE", 5},
      {"mnuMenuEXIT", 4},
      {"mnuFavoritesFav(11)", 6},
      {"mnuToolsIconExt", 41},
      {"mnuToolsWebImage", 42},
      {"mnuToolsColorPicker", 43},
      {"mnuToolsMagnify", 10},
      {"mnuFileCopy", 11},
      {"mnuFilePASTE", 12},
      {"mnuFilePLAY", 16},
      {"mnuFileEXIF", 27},
      {"mnuFileSave", 8},
      {"mnuFilePrint", 9},
      {"mnuFileAttINFO", 28},
      {"mnuFileAttENDEC", 26},
      {"mnuFileAttRENAME", 25},
      {"mnuFileAttDELETE", 14},
      {"mnuFileExplore", 15},
      {"mnuFileSEARCH", 10},
      {"mnuFileHtmlTag", 36},
      {"mnuFileBatchs(0)", 25},
      {"mnuFileBatchs(1)", 38},
      {"mnuFileRefresh", 13},
      {"mnuMenuClipboardSave", 8},
      {"mnuMenuClipboardPRINT", 9},
      {"mnuMenuClipboardInfo", 28},
      {"mnuMenuClipboardRefresh", 13},
      {"mnuMenuClipboardDelete", 14},
      {"mnuEffectUndo", 20},
      {"mnuEffectRedo", 21},
      {"mnuEffectAdjustments(0)", 23},
      {"mnuViewOPTIONS", 6},
      {"mnuViewREFRESH", 13},
      {"mnuWindowNEWWINDOW", 17},
      {"mnuWindowMinimizePWINS", 18},
      {"mnuWindowCLOSEPWINS", 19},
      {"mnuHelpONLINE", 31},
      {"mnuHelpREADME", 30},
      {"mnuHelpDonation", 32},
      {"mnuHelpUpdate", 22},
      {"mnuHelpABOUT", 1},
      {"mnuPopupTrayAbout", 1},
      {"mnuPopupTrayWebsite", 2},
      {"mnuPopupTrayOpenPb", 40},
      {"mnuPopupTrayOpenIe", 2},
      {"mnuPopupTrayRESTORE", 3},
      {"mnuPopupTrayEXIT", 4},
      {"mnuPopupfileSHOW", 7},
      {"mnuPopupFilePLAY", 16},
      {"mnuPopupFileExif", 27},
      {"mnuPopupfileINFO", 28},
      {"mnuPopupfileCRYPT", 26},
      {"mnuPopupfileRENAME", 25},
      {"mnuPopupfileDELETE", 14},
      {"mnuPopupfileExplore", 15},
      {"mnuPopupfileSetWallpaper", 39},
      {"mnuPopupfileCOPYNAME", 33},
      {"mnuPopupfileCOPYPATHNAME", 34},
      {"mnuPopupfileCOPYPATH", 35},
      {"mnuPopupfileHtmlTag", 36},
      {"mnuPopupfileSELECTALL", 37},
      {"mnuPopupfileREFRESH", 13},
      {"mnuPopupDirExplore", 15},
      {"mnuPopupDirSetFolder", 24},
      {"mnuPopupDirNewFolder", 29},
      {"mnuPopupDirRenFolder", 25},
      {"mnuPopupDirDelFolder", 14},
      {"mnuPopupDirRefresh", 13},
      {"mnuPopupFullscreenCopy", 11},
      {"mnuPopupFullscreenClose", 4},
  };
  return rows;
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

}  // namespace MenuIcons

void subSetMenuBitmaps(MDIFormMain& main) {
  ErrorScope scope;
  for (const MenuIcons::Decoration& row : MenuIcons::decorations()) {
    scope.run([&] {
      if (QAction* item = main.menuItem(QLatin1String(row.item))) item->setIcon(MenuIcons::picture(row.place));
    });
  }
}

void subSetMenuDefaultItems(MDIFormMain& main) {
  ErrorScope scope;
  const std::pair<const char*, const char*> defaults[] = {
      {"mnuMenu", "mnuMenuHIDE"},    {"mnuFile", "mnuFileShow"},  {"mnuMenuClipboard", "mnuMenuClipboardShow"},
      {"mnuView", "mnuViewPicture"}, {"mnuHelp", "mnuHelpABOUT"},
  };
  for (const auto& pair : defaults) {
    scope.run([&] {
      QMenu* menu = main.menu(QLatin1String(pair.first));
      QAction* item = main.menuItem(QLatin1String(pair.second));
      if (menu && item) menu->setDefaultAction(item);
    });
  }
}
