#include <QMenu>
#include <QMenuBar>

#include "MainWindowFixture.h"
#include "mainwindow/MenuIcons.h"

TEST_F(MainWindowTest, TheMenuBarReadsTheNineMenusAndHidesThePopups) {
  haveSettingsFile();
  start();
  QStringList captions;
  for (QAction* action : main->menuBar()->actions()) captions << action->text();
  EXPECT_EQ(captions,
            (QStringList{QStringLiteral("&Menu"), QStringLiteral("Favori&tes"), QStringLiteral("&Tools"),
                         QStringLiteral("&File"), QStringLiteral("&Clipboard"), QStringLiteral("Visual &Effects"),
                         QStringLiteral("&View"), QStringLiteral("&Window"), QStringLiteral("&Help")}));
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
  for (const auto& [menu, item] : defaults)
    EXPECT_EQ(main->menu(QLatin1String(menu))->defaultAction(), main->menuItem(QLatin1String(item))) << menu;
  EXPECT_EQ(main->menu(QStringLiteral("mnuTools"))->defaultAction(), nullptr);
}

TEST_F(MainWindowTest, EveryDecoratedItemShowsItsPictureEvenWithoutATheme) {
  haveSettingsFile();
  start();
  EXPECT_EQ(MenuIcons::decorations().size(), 72u);
  for (const MenuIcons::Decoration& row : MenuIcons::decorations()) {
    QAction* item = main->menuItem(QLatin1String(row.item));
    ASSERT_NE(item, nullptr) << row.item;
    EXPECT_FALSE(item->icon().isNull()) << row.item;
    EXPECT_EQ(item->icon().pixmap(16, 16).toImage(), MenuIcons::picture(row.place).pixmap(16, 16).toImage())
        << row.item;
  }
  for (int place = 1; place <= MenuIcons::kPictureCount; ++place) {
    EXPECT_FALSE(MenuIcons::picture(place).pixmap(16, 16).isNull()) << place;
    EXPECT_FALSE(MenuIcons::themeNameOf(place).isEmpty()) << place;
  }
  EXPECT_TRUE(MenuIcons::keyOf(5).isEmpty());
  EXPECT_EQ(MenuIcons::keyOf(25), QStringLiteral("rename"));
  // Items outside the table carry none.
  EXPECT_TRUE(main->menuItem(QStringLiteral("mnuFileShowShow"))->icon().isNull());
  EXPECT_TRUE(main->menuItem(QStringLiteral("mnuFavoritesFav(0)"))->icon().isNull());
}
