/*
 * Checks the main window's menu rules without showing a window: which file items a selected name
 * enables, the file type pattern built from ticked entries and how clicks change those ticks, the
 * slideshow interval steps, when a custom application path is usable, which settings a reset
 * restores, and whether a settings backup copies the file. Each rule is a free function of plain
 * values, so the tests call it directly. Only the last three tests touch the file system, each in
 * its own temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Settings.h"
#include "mainwindow/MenuRules.h"

TEST(MenuRules, SelectionItemsFollowTheStoredName) {
  struct Case {
    const char* name;
    bool selected, play, exif, wallpaper;
  };
  // Each row holds a stored name and the four item states expected for it. The name is streamed
  // into every failure so the failing row shows. Extensions match whatever their letter case, as
  // .Jpeg and .GIF show.
  const Case cases[] = {
      {"", false, false, false, false},
      {"a.jp", false, false, false, false},  // four characters count as no file
      {"a.jpeg", true, false, true, false},
      {"x.Jpeg", true, false, true, false},
      {"x.jpg0", true, false, false, false},  // encrypted: no GIF player, no EXIF
      {"pic.GIF", true, true, false, false},
      {"a.BMP", true, false, false, true},
      {"noextension", false, false, false, false},
  };
  for (const Case& c : cases) {
    const SelectionItems items = fctSelectionItems(QString::fromLatin1(c.name));
    EXPECT_EQ(items.selected, c.selected) << c.name;
    EXPECT_EQ(items.playGif, c.play) << c.name;
    EXPECT_EQ(items.showExif, c.exif) << c.name;
    EXPECT_EQ(items.wallpaper, c.wallpaper) << c.name;
  }
  // A folder path counts as copyable only with its trailing slash.
  EXPECT_TRUE(fctCanCopyFolder(QStringLiteral("/a/")));
  EXPECT_FALSE(fctCanCopyFolder(QStringLiteral("/a")));
}

namespace {
// Ticks the All Supported Files entry (index 1) and the eight type entries 3 to 10; indexes 0 and
// 2 stay false.
PatternTicks allTicked() {
  PatternTicks ticks{};
  for (int i : {1, 3, 4, 5, 6, 7, 8, 9, 10}) ticks[size_t(i)] = true;
  return ticks;
}
PatternTicks noneTicked() { return PatternTicks{}; }
}  // namespace

TEST(MenuRules, PatternFromTheTickedTypes) {
  const QString full = QStringLiteral("*.bmp;*.dib;*.gif;*.jpeg;*.jpg;*.wmf;*.emf;*.ico;*.cur");
  EXPECT_EQ(fctPatternOf(allTicked()), full);
  // With nothing ticked the pattern falls back to the full list, the same as with everything
  // ticked.
  EXPECT_EQ(fctPatternOf(noneTicked()), full);

  PatternTicks gifAndBmp{};
  gifAndBmp[6] = true;
  gifAndBmp[3] = true;
  // The array keeps no tick order, so the result follows index order: bmp at 3 comes before gif at
  // 6.
  EXPECT_EQ(fctPatternOf(gifAndBmp), QStringLiteral("*.bmp;*.gif"));

  // Unticking "All Supported Files" unticks every type, and the lists still show all.
  const PatternTicks none = fctClickPattern(allTicked(), 1);
  EXPECT_EQ(none, noneTicked());
  EXPECT_EQ(fctPatternOf(none), full);

  // A type clicked while all are ticked: that type and "All" go, the rest stay in order.
  const PatternTicks noJpeg = fctClickPattern(allTicked(), 5);
  EXPECT_FALSE(noJpeg[1]);
  EXPECT_FALSE(noJpeg[5]);
  EXPECT_EQ(fctPatternOf(noJpeg), QStringLiteral("*.bmp;*.dib;*.gif;*.wmf;*.emf;*.ico;*.cur"));

  // Ticking all eight types one by one does not bring "All" back.
  PatternTicks oneByOne = noneTicked();
  // Clicks 3 through 10 in turn, each click starting from the ticks the previous one returned.
  for (int i = 3; i <= 10; ++i) oneByOne = fctClickPattern(oneByOne, i);
  EXPECT_FALSE(oneByOne[1]);
  EXPECT_EQ(fctPatternOf(oneByOne), QStringLiteral("*.bmp;*.dib;*.jpg;*.jpeg;*.gif;*.wmf;*.emf;*.ico;*.cur"));
}

TEST(MenuRules, SlideshowIntervalStepsStayWithinOneToTwentySeconds) {
  // Faster takes 1000 ms off but never goes below 1000, so 1500 goes to 1000, not 500. Slower adds
  // 1000 but never goes above 20000, so 19500 goes to 20000.
  const std::pair<int, int> faster[] = {{2000, 1000}, {1000, 1000}, {5500, 4500}, {1500, 1000}, {20000, 19000}};
  for (const auto& [from, to] : faster) EXPECT_EQ(fctFasterInterval(from), to) << from;
  const std::pair<int, int> slower[] = {{19000, 20000}, {19500, 20000}, {20000, 20000}, {2000, 3000}, {1000, 2000}};
  for (const auto& [from, to] : slower) EXPECT_EQ(fctSlowerInterval(from), to) << from;
}

TEST(MenuRules, ACustomApplicationIsAnExistingFileTheUserMayRun) {
  QTemporaryDir dir;
  // Creates an empty file in the temporary folder and adds owner execute permission when runnable
  // is set. It returns the full path; the open check proves the file was really created.
  const auto make = [&](const char* name, bool runnable) {
    QFile file(dir.filePath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    if (runnable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return file.fileName();
  };
  EXPECT_TRUE(fctCustomAppUsable(make("gimp", true)));
  EXPECT_TRUE(fctCustomAppUsable(make("script.sh", true)));
  EXPECT_FALSE(fctCustomAppUsable(make("editor.exe", false)));
  EXPECT_FALSE(fctCustomAppUsable(dir.filePath(QStringLiteral("missing"))));
  QDir(dir.path()).mkdir(QStringLiteral("folder"));
  EXPECT_FALSE(fctCustomAppUsable(dir.filePath(QStringLiteral("folder"))));
  EXPECT_FALSE(fctCustomAppUsable(QString()));
}

TEST(MenuRules, ResettingSavedSettingsLeavesTheOtherSectionsAlone) {
  // Starts from the defaults so the values expected after the reset are the default ones. It then
  // changes three fields a reset covers and two it must keep.
  subSetDefaultSettings();
  Settings = DefaultSettings;
  Settings.CbView = QStringLiteral("2");
  Settings.DiaRunTime = QStringLiteral("9");
  Settings.StatusBar = QStringLiteral("0");
  Settings.CAppPath = QStringLiteral("/opt/editor.exe");
  Settings.PicWins = QStringLiteral("3");
  subResetSavedSettings();
  EXPECT_EQ(Settings.CbView, QStringLiteral("0"));
  EXPECT_EQ(Settings.DiaRunTime, QStringLiteral("2"));
  EXPECT_EQ(Settings.StatusBar, QStringLiteral("1"));
  EXPECT_EQ(Settings.CAppPath, QStringLiteral("/opt/editor.exe"));
  EXPECT_EQ(Settings.PicWins, QStringLiteral("3"));
}

TEST(MenuRules, TheSettingsBackupMustEqualTheSettingsFile) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("glimPa_settings.ini"));
  const QString bak = dir.filePath(QStringLiteral("glimPa_settings.bak"));
  {
    // The file is closed when its block ends, so its bytes are on disk before the backup reads
    // them.
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[GLOBAL]\nPicWins=4\n");
  }
  {
    // An earlier, write-protected backup is replaced.
    QFile old(bak);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The old backup is made read-only for the owner, so replacing it takes more than opening it
    // for writing.
    QFile::setPermissions(bak, QFileDevice::ReadOwner);
  }
  ASSERT_TRUE(fctBackupSettingsFile(ini, bak));
  QFile copy(bak);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("[GLOBAL]\nPicWins=4\n"));

  // A backup that cannot be written (a folder stands in its place) is a failure.
  const QString blocked = dir.filePath(QStringLiteral("blocked.bak"));
  // The folder gets a subfolder so that it is not an empty folder.
  QDir(dir.path()).mkpath(QStringLiteral("blocked.bak/inner"));
  EXPECT_FALSE(fctBackupSettingsFile(ini, blocked));
  // So is a settings file that cannot be read.
  EXPECT_FALSE(fctBackupSettingsFile(dir.filePath(QStringLiteral("missing.ini")), bak));
}
