/*
 * Gives menu items their pictures and makes chosen items the default actions of their menus.
 * decorations() holds a fixed table that pairs each item name with a place in ButtonPictures.
 * subSetMenuBitmaps walks that table and asks the main window for each item by name.
 * subSetMenuDefaultItems does the same with a short table of menu and item pairs. Both look names
 * up through MDIFormMain and pass every row through one ErrorScope, one run call per row.
 */
#include "mainwindow/MenuIcons.h"

#include <QAction>
#include <QMenu>

#include "core/AppError.h"
#include "core/ButtonPictures.h"
#include "mainwindow/MDIFormMain.h"

namespace MenuIcons {

// The table is built once, on the first call, as a function-local static and is returned by
// reference, so callers share the same vector for the rest of the run. Several items share a
// place: for example, both Save items use 8. Members of a control array are named with their
// index, as "mnuFileBatchs(0)".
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

}  // namespace MenuIcons

void subSetMenuBitmaps(MDIFormMain& main) {
  ErrorScope scope;
  for (const MenuIcons::Decoration& row : MenuIcons::decorations()) {
    // Each row gets its own run call. A name the main window does not know yields nullptr, and
    // that row leaves every icon as it was.
    scope.run([&] {
      if (QAction* item = main.menuItem(QLatin1String(row.item))) item->setIcon(ButtonPictures::picture(row.place));
    });
  }
}

void subSetMenuDefaultItems(MDIFormMain& main) {
  ErrorScope scope;
  // Each pair names the menu first, then the item that becomes its default action.
  const std::pair<const char*, const char*> defaults[] = {
      {"mnuMenu", "mnuMenuHIDE"},    {"mnuFile", "mnuFileShow"},  {"mnuMenuClipboard", "mnuMenuClipboardShow"},
      {"mnuView", "mnuViewPicture"}, {"mnuHelp", "mnuHelpABOUT"},
  };
  for (const auto& pair : defaults) {
    scope.run([&] {
      QMenu* menu = main.menu(QLatin1String(pair.first));
      QAction* item = main.menuItem(QLatin1String(pair.second));
      // Both the menu and the item must be found; when either lookup gives nullptr, that pair
      // changes nothing.
      if (menu && item) menu->setDefaultAction(item);
    });
  }
}
