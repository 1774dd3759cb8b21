/*
 * Tests reading and writing the ten favorite rows in the global Favorites array through the
 * favorites section of the settings file. It also tests turning the rows into menu items and
 * checks the fixed menu design. Each test starts from a fresh program folder and an emptied array,
 * because the array outlives single tests.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/Favorites.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

namespace {

class FavoritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = TestEnvironment::freshProgramFolder();
    Favorites = {};
  }
  void writeSettings(const QByteArray& bytes) {
    QFile file(fctGetSettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QString makeFolder(const QString& name) const {
    QDir(folder).mkpath(name);
    return folder + u'/' + name;
  }

  QString folder;
  ScriptedPrompts prompts;
};

TEST_F(FavoritesTest, ReadsRowsWithBothPartsAndAddsTheSeparator) {
  const QString holiday = makeFolder("holiday");
  // The case of the keys varies on purpose. Rows 2 and 5 each lack one part and must stay empty,
  // and row 6 has an 800-character caption that is cut to 749 on reading.
  writeSettings("[favorites]\n003CAPTION=Holiday\n003PATH=" + holiday.toUtf8() +
                "\n002caption=Only caption\n002path=\n005Caption=\n005Path=/tmp/\n006Caption=" + QByteArray(800, 'c') +
                "\n006Path=" + holiday.toUtf8() + "\n");
  subReadFavorites();
  EXPECT_EQ(Favorites[3].caption, "Holiday");
  // Reading adds a trailing slash to the path.
  EXPECT_EQ(Favorites[3].path, holiday + "/");
  EXPECT_EQ(Favorites[6].caption, QString(749, u'c'));  // cut like every other value read
  for (int i : {0, 1, 2, 4, 5, 7, 8, 9}) {
    EXPECT_TRUE(Favorites[i].caption.isEmpty()) << i;
    EXPECT_TRUE(Favorites[i].path.isEmpty()) << i;
  }
}

TEST_F(FavoritesTest, WritesOnlyTheFavoritesSectionWithUpperCaseKeys) {
  writeSettings("[GLOBAL]\r\nPICWINS=4\r\n");
  const QString holiday = makeFolder("holiday");
  Favorites[3] = {"Holiday", holiday};
  Favorites[4] = {"No path", ""};
  subWriteFavorites();
  const IniDocument document = readIniFile(fctGetSettingsFile());
  EXPECT_EQ(document.value("GLOBAL", "PICWINS"), "4");
  EXPECT_EQ(document.value("FAVORITES", "003CAPTION"), "Holiday");
  EXPECT_EQ(document.value("FAVORITES", "003PATH"), holiday + "/");
  EXPECT_EQ(document.value("FAVORITES", "004CAPTION"), "");  // one part only: both empty
  EXPECT_EQ(document.value("FAVORITES", "009PATH"), "");
  EXPECT_EQ(Favorites[3].path, holiday);  // the row in memory is left alone
  const auto entries = document.entries();
  // One GLOBAL key plus a caption and a path for each of the ten rows gives 21 entries, with each
  // row's caption written before its path.
  ASSERT_EQ(entries.size(), 21);
  EXPECT_EQ(entries[1].key, "000CAPTION");
  EXPECT_EQ(entries[2].key, "000PATH");
}

TEST_F(FavoritesTest, FolderWithoutCaptionKeepsTheFolderNameSoItSurvivesReading) {
  const QString holiday = makeFolder("holiday");
  Favorites[2] = {"", holiday + "/"};
  subWriteFavorites();
  Favorites = {};
  subReadFavorites();
  // The row had no caption, yet after writing and reading it is named after the last part of its
  // folder.
  EXPECT_EQ(Favorites[2].caption, "holiday");
  EXPECT_EQ(Favorites[2].path, holiday + "/");
}

TEST_F(FavoritesTest, ProtectedSettingsWriteNothing) {
  const QString blocker = folder + "/blocker";
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // The settings home now names a plain file, so nothing can be written: one message is shown and
  // the rows in memory are kept.
  qputenv("GLIMMERPANE_HOME", blocker.toLocal8Bit());
  Favorites[1] = {"x", folder};
  subWriteFavorites();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Settings are protected, cannot apply to file.");
  EXPECT_EQ(Favorites[1].caption, "x");
}

TEST_F(FavoritesTest, MenuItemsShowEmptyNamelessMissingAndGoodFolders) {
  const QString holiday = makeFolder("holiday");
  Favorites[0] = {"", ""};
  Favorites[1] = {"Caption only", ""};
  Favorites[2] = {"Gone", folder + "/gone/"};
  Favorites[3] = {"Holiday", holiday + "/"};
  Favorites[4] = {"", holiday + "/"};
  const auto items = fctFavoritesMenuItems();
  struct Expected {
    int row;
    const char* caption;
    bool enabled;
    bool visible;
  };
  // Empty rows are hidden. Rows with a missing part or a missing folder show a marker and stay
  // disabled. Usable rows get an ampersand and their row number as accelerator, and carry their
  // path as tag.
  const Expected expected[] = {
      {0, "", false, false},          {1, "<no path>", false, true},    {2, "<path error>", false, true},
      {3, "&3: Holiday", true, true}, {4, "&4: <no name>", true, true},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(items[e.row].caption, e.caption) << e.row;
    EXPECT_EQ(items[e.row].enabled, e.enabled) << e.row;
    EXPECT_EQ(items[e.row].visible, e.visible) << e.row;
  }
  EXPECT_EQ(items[3].tag, holiday + "/");
  EXPECT_TRUE(items[2].tag.isEmpty());
}

TEST_F(FavoritesTest, MenuDesignKeys) {
  const auto& design = favoritesMenuDesign();
  EXPECT_EQ(design[0].shortcut, QKeySequence("Ctrl+F1"));
  EXPECT_EQ(design[8].shortcut, QKeySequence("Ctrl+F9"));
  // The tenth row skips F10 and takes Ctrl+F11.
  EXPECT_EQ(design[9].shortcut, QKeySequence("Ctrl+F11"));
  EXPECT_TRUE(design[10].separator);
  EXPECT_EQ(design[11].caption, "&Manage...");
  EXPECT_EQ(design[11].shortcut, QKeySequence("Ctrl+T"));
}

}  // namespace
