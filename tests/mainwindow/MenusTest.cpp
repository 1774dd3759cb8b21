/*
 * Starts the main window through the shared fixture with a settings file present, then checks the
 * menus it builds. It covers the nine menu bar captions in order, the popup menus kept off the
 * bar, item captions and shortcuts, the default item of five menus, and which picture from
 * ButtonPictures each item shows. Menus and items are looked up by object name through the
 * window's menu and menuItem accessors, so these names must stay stable. Icons are compared as
 * images rendered at 16 by 16.
 */
#include <QMenu>
#include <QMenuBar>

#include "MainWindowFixture.h"
#include "core/ButtonPictures.h"

TEST_F(MainWindowTest, TheMenuBarReadsTheNineMenusAndHidesThePopups) {
  // Each test writes the settings file before it starts the window, so the window starts from a
  // known file.
  haveSettingsFile();
  start();
  QStringList captions;
  // Collects the captions of the bar's top-level actions in their order, mnemonic ampersands
  // included.
  for (QAction* action : main->menuBar()->actions()) captions << action->text();
  EXPECT_EQ(captions,
            (QStringList{QStringLiteral("&Menu"), QStringLiteral("Favori&tes"), QStringLiteral("&Tools"),
                         QStringLiteral("&File"), QStringLiteral("&Clipboard"), QStringLiteral("Visual &Effects"),
                         QStringLiteral("&View"), QStringLiteral("&Window"), QStringLiteral("&Help")}));
  // Each popup must exist as a menu, yet its menuAction must not sit on the bar.
  for (const char* popup : {"mnuPopupTray", "mnuPopupFile", "mnuPopupDir", "mnuPopupFullscreen"}) {
    ASSERT_NE(main->menu(QLatin1String(popup)), nullptr) << popup;
    EXPECT_FALSE(main->menuBar()->actions().contains(main->menu(QLatin1String(popup))->menuAction())) << popup;
  }
}

TEST_F(MainWindowTest, ItemsCarryTheirCaptionsAndKeys) {
  haveSettingsFile();
  start();
  struct Case {
    const char* item;
    const char* caption;
    QKeySequence key;
  };
  // Captions compare exactly, including the ampersand, a trailing space and the degree sign. An
  // empty QKeySequence means the item has no shortcut.
  const Case cases[] = {
      {"mnuMenuHIDE", "&Hide To Tray", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {"mnuMenuEXIT", "&Exit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"mnuFavoritesFav(9)", "", QKeySequence(Qt::CTRL | Qt::Key_F11)},  // an unused favourite
      {"mnuFavoritesFav(11)", "&Manage...", QKeySequence(Qt::CTRL | Qt::Key_T)},
      {"mnuViewPictureLARGE", "Large", QKeySequence(Qt::Key_F1)},
      {"mnuMenuClipboardRefresh", "&Refresh", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
      {"mnuFileSave", "Save As..", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"mnuEffectAdjustments(12)", "Rot&ate 90° CCW", QKeySequence(Qt::CTRL | Qt::Key_J)},
      {"mnuPopupfileCOPYPATHNAME", "&Copy Filepath ", QKeySequence()},
      {"mnuPopupTrayRESTORE", "Restore", QKeySequence()},
      {"mnuHelpABOUT", "&About...", QKeySequence(Qt::CTRL | Qt::Key_A)},
  };
  for (const Case& c : cases) {
    QAction* item = main->menuItem(QLatin1String(c.item));
    ASSERT_NE(item, nullptr) << c.item;
    EXPECT_EQ(item->text(), QString::fromUtf8(c.caption)) << c.item;
    EXPECT_EQ(item->shortcut(), c.key) << c.item;
  }
  // At start the Undo item is disabled and the status bar item is ticked.
  EXPECT_FALSE(main->menuItem(QStringLiteral("mnuEffectUndo"))->isEnabled());
  EXPECT_TRUE(main->menuItem(QStringLiteral("mnuViewSTATUSBAR"))->isChecked());
}

TEST_F(MainWindowTest, FiveMenusGetTheirDefaultItems) {
  haveSettingsFile();
  start();
  const std::pair<const char*, const char*> defaults[] = {
      {"mnuMenu", "mnuMenuHIDE"},    {"mnuFile", "mnuFileShow"},  {"mnuMenuClipboard", "mnuMenuClipboardShow"},
      {"mnuView", "mnuViewPicture"}, {"mnuHelp", "mnuHelpABOUT"},
  };
  // Each of the five menus must have the named item as its defaultAction; Tools has none at all.
  for (const auto& [menu, item] : defaults)
    EXPECT_EQ(main->menu(QLatin1String(menu))->defaultAction(), main->menuItem(QLatin1String(item))) << menu;
  EXPECT_EQ(main->menu(QStringLiteral("mnuTools"))->defaultAction(), nullptr);
}

namespace {

// Renders the icon at 16 by 16 so two icons can be compared by their pixels, since QIcon has no
// equality operator.
QImage imageOf(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// One row of the table: the item's object name, its place in ButtonPictures counted from 1, and
// the key that place carries.
struct MenuPicture {
  const char* item;
  int place;
  const char* key;  // the picture's key in the list; place 5 has none
};

// Which picture of the list of 43 each menu item shows.
constexpr MenuPicture kMenuPictures[] = {
    {"mnuMenuOPENPB", 40, "openPb"},
    {"mnuMenuOPENIE", 2, "website"},
    {"mnuMenuHIDE", 5, ""},
    {"mnuMenuEXIT", 4, "close"},
    {"mnuFavoritesFav(11)", 6, "properties"},
    {"mnuToolsIconExt", 41, "iconExtr"},
    {"mnuToolsWebImage", 42, "webimage"},
    {"mnuToolsColorPicker", 43, "colorpicker"},
    {"mnuToolsMagnify", 10, "search"},
    {"mnuFileCopy", 11, "copy"},
    {"mnuFilePASTE", 12, "paste"},
    {"mnuFilePLAY", 16, "play"},
    {"mnuFileEXIF", 27, "exif data"},
    {"mnuFileSave", 8, "save"},
    {"mnuFilePrint", 9, "print"},
    {"mnuFileAttINFO", 28, "info"},
    {"mnuFileAttENDEC", 26, "crypt"},
    {"mnuFileAttRENAME", 25, "rename"},
    {"mnuFileAttDELETE", 14, "delete"},
    {"mnuFileExplore", 15, "explore"},
    {"mnuFileSEARCH", 10, "search"},
    {"mnuFileHtmlTag", 36, "htmltag"},
    {"mnuFileBatchs(0)", 25, "rename"},
    {"mnuFileBatchs(1)", 38, "visualEffects"},
    {"mnuFileRefresh", 13, "refresh"},
    {"mnuMenuClipboardSave", 8, "save"},
    {"mnuMenuClipboardPRINT", 9, "print"},
    {"mnuMenuClipboardInfo", 28, "info"},
    {"mnuMenuClipboardRefresh", 13, "refresh"},
    {"mnuMenuClipboardDelete", 14, "delete"},
    {"mnuEffectUndo", 20, "undo"},
    {"mnuEffectRedo", 21, "redo"},
    {"mnuEffectAdjustments(0)", 23, "resize"},
    {"mnuViewOPTIONS", 6, "properties"},
    {"mnuViewREFRESH", 13, "refresh"},
    {"mnuWindowNEWWINDOW", 17, "newWin"},
    {"mnuWindowMinimizePWINS", 18, "minAllWin"},
    {"mnuWindowCLOSEPWINS", 19, "closeAllWin"},
    {"mnuHelpONLINE", 31, "email"},
    {"mnuHelpREADME", 30, "readme"},
    {"mnuHelpDonation", 32, "donation"},
    {"mnuHelpUpdate", 22, "update"},
    {"mnuHelpABOUT", 1, "about"},
    {"mnuPopupTrayAbout", 1, "about"},
    {"mnuPopupTrayWebsite", 2, "website"},
    {"mnuPopupTrayOpenPb", 40, "openPb"},
    {"mnuPopupTrayOpenIe", 2, "website"},
    {"mnuPopupTrayRESTORE", 3, "restore"},
    {"mnuPopupTrayEXIT", 4, "close"},
    {"mnuPopupfileSHOW", 7, "show"},
    {"mnuPopupFilePLAY", 16, "play"},
    {"mnuPopupFileExif", 27, "exif data"},
    {"mnuPopupfileINFO", 28, "info"},
    {"mnuPopupfileCRYPT", 26, "crypt"},
    {"mnuPopupfileRENAME", 25, "rename"},
    {"mnuPopupfileDELETE", 14, "delete"},
    {"mnuPopupfileExplore", 15, "explore"},
    {"mnuPopupfileSetWallpaper", 39, "setWallpaper"},
    {"mnuPopupfileCOPYNAME", 33, "filename"},
    {"mnuPopupfileCOPYPATHNAME", 34, "filenamepath"},
    {"mnuPopupfileCOPYPATH", 35, "filepath"},
    {"mnuPopupfileHtmlTag", 36, "htmltag"},
    {"mnuPopupfileSELECTALL", 37, "selectAll"},
    {"mnuPopupfileREFRESH", 13, "refresh"},
    {"mnuPopupDirExplore", 15, "explore"},
    {"mnuPopupDirSetFolder", 24, "set path"},
    {"mnuPopupDirNewFolder", 29, "newFolder"},
    {"mnuPopupDirRenFolder", 25, "rename"},
    {"mnuPopupDirDelFolder", 14, "delete"},
    {"mnuPopupDirRefresh", 13, "refresh"},
    {"mnuPopupFullscreenCopy", 11, "copy"},
    {"mnuPopupFullscreenClose", 4, "close"},
};

}  // namespace

TEST_F(MainWindowTest, EachDecoratedItemShowsItsOwnPictureOfTheList) {
  haveSettingsFile();
  start();
  for (const MenuPicture& row : kMenuPictures) {
    QAction* item = main->menuItem(QLatin1String(row.item));
    ASSERT_NE(item, nullptr) << row.item;
    EXPECT_FALSE(item->icon().isNull()) << row.item;
    EXPECT_TRUE(item->isIconVisibleInMenu()) << row.item;
    // The item's icon must render the same as the picture at its place, and that place must carry
    // the expected key. So each row checks both the menu item and the picture list.
    EXPECT_EQ(imageOf(item->icon()), imageOf(ButtonPictures::picture(row.place))) << row.item;
    EXPECT_EQ(ButtonPictures::keyOf(row.place), QLatin1String(row.key)) << row.item;
  }

  // No other item carries a picture: separators, submenu headers, favourites, custom
  // applications, the View > Picture items, the other effects and the other popup items.
  QStringList decorated;
  // Gathers every action under the main window that has an icon and whose name starts with mnu.
  // Sorting both lists case-insensitively makes the comparison ignore creation order.
  for (QAction* action : main->findChildren<QAction*>())
    if (!action->icon().isNull() && action->objectName().startsWith(QLatin1String("mnu")))
      decorated << action->objectName();
  QStringList expected;
  for (const MenuPicture& row : kMenuPictures) expected << QLatin1String(row.item);
  decorated.sort(Qt::CaseInsensitive);
  expected.sort(Qt::CaseInsensitive);
  // The comparison also fails if an item name turns up twice among the window's actions, since the
  // table lists each name once.
  EXPECT_EQ(decorated, expected);
  for (const char* plain :
       {"mnuFileShow", "mnuFileShowShow", "mnuFavoritesFav(0)", "mnuMenuOPENC", "mnuViewPictureLARGE",
        "mnuEffectAdjustments(12)", "mnuPopupfileOpenDEFAULT", "mnuPopupfilePatternF(1)"})
    EXPECT_TRUE(main->menuItem(QLatin1String(plain))->icon().isNull()) << plain;
}

TEST_F(MainWindowTest, SeveralItemsShareOnePicture) {
  haveSettingsFile();
  start();
  // Takes the first item's image as the reference, requires it to be non-empty, and requires every
  // listed item, the first included, to render the same.
  const auto sameImage = [&](std::initializer_list<const char*> items) {
    const QImage first = imageOf(main->menuItem(QLatin1String(*items.begin()))->icon());
    EXPECT_FALSE(first.isNull());
    for (const char* item : items) EXPECT_EQ(imageOf(main->menuItem(QLatin1String(item))->icon()), first) << item;
  };
  // "refresh" marks five Refresh items, "rename" four Rename items, "search" Search and the
  // Magnifying Glass.
  sameImage(
      {"mnuFileRefresh", "mnuMenuClipboardRefresh", "mnuViewREFRESH", "mnuPopupfileREFRESH", "mnuPopupDirRefresh"});
  sameImage({"mnuFileAttRENAME", "mnuFileBatchs(0)", "mnuPopupfileRENAME", "mnuPopupDirRenFolder"});
  sameImage({"mnuFileSEARCH", "mnuToolsMagnify"});
  // Hide To Tray shows the fifth picture, the one without a key.
  EXPECT_TRUE(ButtonPictures::keyOf(5).isEmpty());
  // Hide To Tray must match place 5 and differ from Exit's icon, so the place with an empty key
  // still maps to its own picture.
  EXPECT_EQ(imageOf(main->menuItem(QStringLiteral("mnuMenuHIDE"))->icon()), imageOf(ButtonPictures::picture(5)));
  EXPECT_NE(imageOf(main->menuItem(QStringLiteral("mnuMenuHIDE"))->icon()),
            imageOf(main->menuItem(QStringLiteral("mnuMenuEXIT"))->icon()));
  // Every place of the list has a picture, even without an icon theme.
  for (int place = 1; place <= ButtonPictures::kPictureCount; ++place)
    EXPECT_FALSE(ButtonPictures::picture(place).pixmap(16, 16).isNull()) << place;
  // Places 0 and 44 fall outside the places 1 to 43 that the table uses, and they yield a null
  // icon.
  EXPECT_TRUE(ButtonPictures::picture(0).isNull());
  EXPECT_TRUE(ButtonPictures::picture(44).isNull());
  // The popup menus show their pictures although they stand outside the menu bar.
  EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_DontShowIconsInMenus));
}
