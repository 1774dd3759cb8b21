/*
 * Tests of the main window's menu, popup and toolbox commands, each built on the shared fixture: a
 * settings file is written first so the start is not a first run, then the window starts,
 * sometimes over a folder of generated pictures that the real browser lists. A test fires a
 * command through its action's trigger() or its click handler, then checks the shared globals
 * (strSelFileName, strSelFolder, strShowForm, the move/copy flags, Settings), the fake platform's
 * recorded wallpaper, launcher and opener calls, and the scripted prompts. Answers must be queued
 * on prompts before the command that asks, and prompts.clear() drops both earlier answers and
 * recorded messages.
 */
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/FolderTree.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "mainwindow/MenuRules.h"
#include "mainwindow/frmToolbox.h"
#include "mainwindow/frmToolboxFile.h"

namespace {

// A view that counts what the menus ask of it.
class CountingView : public QWidget {
  Q_OBJECT
 public:
  // The object name is the form name the registry and the view menus use to find it; Q_INVOKABLE
  // makes the three slots callable by name through Qt's meta-object system.
  explicit CountingView(const QString& name) { setObjectName(name); }
  Q_INVOKABLE void cmdCopy_Click() { calls << QStringLiteral("copy"); }
  Q_INVOKABLE void cmdPaste_Click() { calls << QStringLiteral("paste"); }
  Q_INVOKABLE void cmdDelete_Click() { calls << QStringLiteral("delete"); }
  // Holds one word per command in arrival order, so a test can compare exactly which commands
  // reached this view and in what order.
  QStringList calls;
};

}  // namespace

// Adds a start over a picture folder, a way to select a listed file, and lookups of menu state and
// the file toolbox.
class MenuCommandsTest : public MainWindowTest {
 protected:
  // The main window over a folder of pictures, with the browser showing it.
  void startWithPictures(const QStringList& names) {
    // Given an empty list, the fixture helper only registers the browser forms and creates the
    // folder; the files are written below instead, so each one is saved in its own type rather
    // than all as JPEG.
    pictures = withBrowserAndPictures({});
    // Each file carries its own type's header, as the browser checks.
    for (const QString& name : names) {
      QImage image(8, 8, QImage::Format_RGB32);
      image.fill(Qt::darkCyan);
      // The comparisons below expect the extension in capitals: "c.jpg" gives JPG, which Qt's
      // writer knows only as JPEG, while BMP passes through as is.
      const QByteArray format = fctGetExtension(name, true, false).toLatin1();
      if (format == "GIF") {
        // Qt writes no GIF: a one-pixel picture by hand.
        static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                            0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x2c, 0x00, 0x00, 0x00, 0x00,
                                            0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
        QFile file(pictures + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // sizeof on the array gives its byte count, so every byte of the table is written.
        file.write(reinterpret_cast<const char*>(gif), sizeof gif);
        // Skips the QImage save below, which would fail for this type.
        continue;
      }
      // An ASSERT inside a helper returns only from the helper, so a failed save stops writing the
      // remaining files but not the calling test; the streamed name shows which file failed.
      ASSERT_TRUE(image.save(pictures + QLatin1Char('/') + name, format == "JPG" ? "JPEG" : format.constData()))
          << name.toStdString();
    }
    // DEFPATH makes the browser open on the picture folder, so its files are already listed once
    // start() returns.
    haveSettingsFile(QStringLiteral("[PATH]\nDEFPATH=%1\n").arg(pictures));
    start();
    // The start must reach Running, or the browser and toolbox the tests use may not exist.
    ASSERT_EQ(result, MDIFormMain::StartResult::Running);
  }
  // Clears every selection and then selects the entry with the given name; the assertion requires
  // the selection change to update strSelFileName at once, and it fails if no listed entry has
  // that name.
  void select(const QString& name) {
    FileListView* list = frmFiletree::instance()->FileList();
    list->setAllSelected(false);
    for (int i = 0; i < list->listCount(); ++i)
      if (list->entry(i) == name) list->setSelected(i, true);
    ASSERT_EQ(strSelFileName, name);
  }
  // Reads the enabled state left by the last menu or popup click handler, so tests call
  // mnuFile_Click, mnuPopupfile_Click or mnuPopupDir_Click first.
  bool enabled(const char* item) const { return main->menuItem(QLatin1String(item))->isEnabled(); }
  // qobject_cast gives null if the registry's form is not a frmToolboxFile, which the tests assert
  // against before use.
  frmToolboxFile* panel() const {
    return qobject_cast<frmToolboxFile*>(FormRegistry::instance().form(QStringLiteral("frmToolboxFile")));
  }

  QString pictures;
};

// strSelFileName is set directly, with no file on disk, and mnuFile_Click recomputes the enabling
// from that name alone: empty and "a.jp" disable the file items, "a.jpeg" enables them and EXIF,
// "x.jpg0" enables them but not EXIF, PLAY stays off in every case, and search, batch and refresh
// never depend on the name.
TEST_F(MenuCommandsTest, FileMenuEnablingFollowsTheSelectedName) {
  haveSettingsFile();
  start();
  struct Case {
    const char* name;
    // selected covers the eight per-file items checked together in the loop below.
    bool selected, play, exif;
  };
  const Case cases[] = {
      {"", false, false, false},
      {"a.jpeg", true, false, true},
      {"a.jp", false, false, false},
      {"x.jpg0", true, false, false},
  };
  for (const Case& c : cases) {
    strSelFileName = QString::fromLatin1(c.name);
    main->mnuFile_Click();
    for (const char* item : {"mnuFileCopy", "mnuFileShow", "mnuFileOpen", "mnuFileAtt", "mnuFilePrint", "mnuFileSave",
                             "mnuFileExplore", "mnuFileHtmlTag"})
      EXPECT_EQ(enabled(item), c.selected) << c.name << " " << item;
    EXPECT_EQ(enabled("mnuFilePLAY"), c.play) << c.name;
    EXPECT_EQ(enabled("mnuFileEXIF"), c.exif) << c.name;
    for (const char* item : {"mnuFileSEARCH", "mnuFileBatch", "mnuFileRefresh"}) EXPECT_TRUE(enabled(item)) << item;
  }
}

TEST_F(MenuCommandsTest, CopyAndPasteGoToTheCurrentView) {
  FormRegistry::instance().registerFactory(QStringLiteral("frmShowSmall"),
                                           [] { return new CountingView(QStringLiteral("frmShowSmall")); });
  FormRegistry::instance().registerFactory(QStringLiteral("frmShowLarge"),
                                           [] { return new CountingView(QStringLiteral("frmShowLarge")); });
  haveSettingsFile();
  start();
  auto* small = qobject_cast<CountingView*>(FormRegistry::instance().form(QStringLiteral("frmShowSmall")));
  auto* large = qobject_cast<CountingView*>(FormRegistry::instance().form(QStringLiteral("frmShowLarge")));
  ASSERT_TRUE(small && large);
  // Whatever the start-up already asked of the views is dropped, so only the commands below are
  // counted.
  large->calls.clear();
  small->calls.clear();

  // Choosing the small view makes it the target of File copy and paste and moves the menu's check
  // mark to it.
  main->menuItem(QStringLiteral("mnuViewPictureSMALL"))->trigger();
  EXPECT_EQ(strShowForm, QStringLiteral("frmShowSmall"));
  EXPECT_TRUE(main->menuItem(QStringLiteral("mnuViewPictureSMALL"))->isChecked());
  EXPECT_FALSE(main->menuItem(QStringLiteral("mnuViewPictureLARGE"))->isChecked());
  main->menuItem(QStringLiteral("mnuFileCopy"))->trigger();
  main->menuItem(QStringLiteral("mnuFilePASTE"))->trigger();
  EXPECT_EQ(small->calls, (QStringList{QStringLiteral("copy"), QStringLiteral("paste")}));
  EXPECT_TRUE(large->calls.isEmpty());

  // Back to the large view: the thumbnail page is cleared, the large view keeps its picture.
  main->menuItem(QStringLiteral("mnuViewPictureLARGE"))->trigger();
  EXPECT_EQ(strShowForm, QStringLiteral("frmShowLarge"));
  // Leaving the small view sends it a delete command, which clears its page; the large view
  // receives nothing at that point.
  EXPECT_EQ(small->calls.last(), QStringLiteral("delete"));
  main->menuItem(QStringLiteral("mnuFileCopy"))->trigger();
  EXPECT_EQ(large->calls, QStringList{QStringLiteral("copy")});
}

TEST_F(MenuCommandsTest, PatternEntriesNarrowTheFileLists) {
  startWithPictures({QStringLiteral("a.bmp"), QStringLiteral("b.gif"), QStringLiteral("c.jpg")});
  FileListView* list = frmFiletree::instance()->FileList();
  const QString full = QString::fromLatin1(kFullPattern);
  // At start every pattern entry from 1 through 10 except 2 is checked, and all three pictures are
  // listed.
  for (int i : {1, 3, 4, 5, 6, 7, 8, 9, 10})
    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuPopupfilePatternF(%1)").arg(i))->isChecked()) << i;
  EXPECT_EQ(list->listCount(), 3);

  main->menuItem(QStringLiteral("mnuPopupfilePatternF(1)"))->trigger();  // everything off
  // With every entry off, the list does not become empty but falls back to the full pattern.
  EXPECT_EQ(list->pattern(), full);
  main->menuItem(QStringLiteral("mnuPopupfilePatternF(6)"))->trigger();  // GIF
  main->menuItem(QStringLiteral("mnuPopupfilePatternF(3)"))->trigger();  // BMP
  // The pattern follows the entries' order, BMP before GIF, not the order in which they were
  // clicked; a.bmp and b.gif remain listed.
  EXPECT_EQ(list->pattern(), QStringLiteral("*.bmp;*.gif"));
  EXPECT_EQ(list->listCount(), 2);
  EXPECT_TRUE(main->menuItem(QStringLiteral("mnuPopupfilePatternF(6)"))->isChecked());
  EXPECT_FALSE(main->menuItem(QStringLiteral("mnuPopupfilePatternF(5)"))->isChecked());
  // Narrowing the list clears the selected file name.
  EXPECT_TRUE(strSelFileName.isEmpty());
}

TEST_F(MenuCommandsTest, MoveAndCopyArmOneAtATime) {
  startWithPictures({QStringLiteral("a.jpg")});
  frmToolboxFile* tools = panel();
  ASSERT_NE(tools, nullptr);

  // Button 0 arms move and button 1 arms copy; an armed button shows its own colour, and an
  // invalid QColor means the button has no colour set.
  tools->cmdMoveCopyFiles_Click(0);
  EXPECT_TRUE(bitMoveMode);
  EXPECT_EQ(tools->moveCopyColor(0), kMoveArmedColor);
  tools->cmdMoveCopyFiles_Click(1);  // the other kind disarms the first
  EXPECT_FALSE(bitMoveMode);
  EXPECT_TRUE(bitCopyMode);
  EXPECT_FALSE(tools->moveCopyColor(0).isValid());
  EXPECT_EQ(tools->moveCopyColor(1), kCopyArmedColor);
  // While either mode is armed the folder tree carries its own cursor, which WA_SetCursor reveals.
  EXPECT_TRUE(frmFiletree::instance()->DirTree()->testAttribute(Qt::WA_SetCursor));

  // Cancelling clears the armed flag, the button colour and the tree's cursor together.
  subCancelMoveCopyMode();
  EXPECT_FALSE(bitCopyMode);
  EXPECT_FALSE(tools->moveCopyColor(1).isValid());
  EXPECT_FALSE(frmFiletree::instance()->DirTree()->testAttribute(Qt::WA_SetCursor));

  tools->cmdMoveCopyFiles_Click(0);
  tools->cmdMoveCopyFiles_Click(0);  // the armed button again disarms
  EXPECT_FALSE(bitMoveMode);
  EXPECT_FALSE(bitCopyMode);
}

TEST_F(MenuCommandsTest, FolderUpGoesToTheParentAndDisarmsFirst) {
  startWithPictures({QStringLiteral("a.jpg")});
  QDir(pictures).mkdir(QStringLiteral("2004"));
  frmFiletree* browser = frmFiletree::instance();
  // Selecting 2004 and then sending the tree click makes it the current folder, strSelFolder.
  browser->DirTree()->setSelectedFolder(pictures + QStringLiteral("/2004"));
  browser->subDirTreeClick();
  panel()->cmdMoveCopyFiles_Click(1);
  // Copy is armed first to show that going up disarms it before changing folder.
  panel()->cmdLevelUp_Click();
  EXPECT_FALSE(bitCopyMode);
  // QDir comparison ignores differences in path spelling such as a trailing slash.
  EXPECT_TRUE(QDir(strSelFolder) == QDir(pictures)) << strSelFolder.toStdString();
  // fctFolderUp keeps the root as it is, returns the parent with a trailing slash ("/pics/2004"
  // gives "/pics/"), and returns an empty path for an empty one.
  EXPECT_EQ(fctFolderUp(QStringLiteral("/")), QStringLiteral("/"));
  EXPECT_EQ(fctFolderUp(QStringLiteral("/pics/2004")), QStringLiteral("/pics/"));
  EXPECT_EQ(fctFolderUp(QString()), QString());
}

TEST_F(MenuCommandsTest, WallpaperAsksThenSetsTheBitmapOnceWithTheChosenStyle) {
  startWithPictures({QStringLiteral("a.bmp"), QStringLiteral("b.jpg")});
  select(QStringLiteral("a.bmp"));
  // The popup's click handler decides the wallpaper item from the selected file; the BMP enables
  // it and the JPEG below does not.
  main->mnuPopupfile_Click();
  EXPECT_TRUE(enabled("mnuPopupfileSetWallpaper"));

  prompts.clear();
  // A No to the first question stops the command before anything reaches the desktop or the
  // registry.
  prompts.answer(PromptAnswer::No);
  main->menuItem(QStringLiteral("mnuPopupfileSetWallpaper"))->trigger();
  EXPECT_TRUE(platformFake.wallpaper.calls.empty());
  EXPECT_TRUE(platformFake.registry.writes.empty());

  prompts.clear();
  // Yes to proceed, No to stretching and Yes to centring: three questions, and a single Centred
  // call with the BMP's full path.
  prompts.answer(PromptAnswer::Yes).answer(PromptAnswer::No).answer(PromptAnswer::Yes);
  main->menuItem(QStringLiteral("mnuPopupfileSetWallpaper"))->trigger();
  ASSERT_EQ(platformFake.wallpaper.calls.size(), 1u);
  EXPECT_EQ(platformFake.wallpaper.calls[0].path, pictures + QStringLiteral("/a.bmp"));
  EXPECT_EQ(platformFake.wallpaper.calls[0].style, WallpaperStyle::Centred);
  ASSERT_EQ(prompts.count(), 3u);
  EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("Stretch wallpaper to fullscreen?"));
  EXPECT_EQ(prompts.shown()[2].title, QStringLiteral("Center wallpaper"));

  // A desktop that refuses is reported; nothing was cleared before.
  platformFake.wallpaper.succeed = false;
  prompts.clear();
  // Yes to stretching chooses Stretched without asking about centring, so the two answers plus the
  // warning about the refusal make three prompts.
  prompts.answer(PromptAnswer::Yes).answer(PromptAnswer::Yes);
  main->menuItem(QStringLiteral("mnuPopupfileSetWallpaper"))->trigger();
  ASSERT_EQ(platformFake.wallpaper.calls.size(), 2u);
  EXPECT_EQ(platformFake.wallpaper.calls[1].style, WallpaperStyle::Stretched);
  ASSERT_EQ(prompts.count(), 3u);
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);

  select(QStringLiteral("b.jpg"));
  main->mnuPopupfile_Click();
  EXPECT_FALSE(enabled("mnuPopupfileSetWallpaper"));
}

TEST_F(MenuCommandsTest, RefreshWithResetRestoresOnlyTheSavedSection) {
  haveSettingsFile();
  start();
  // With ConfirmDelCb at "0" the clipboard step removes the picture without asking, so an empty
  // clipboard shows that step ran.
  pictureOnClipboard();
  Settings.CbView = QStringLiteral("2");
  Settings.DiaRunTime = QStringLiteral("7");
  Settings.PicWins = QStringLiteral("4");
  // Holding the toolbar pointer lets the Cancel case prove that the toolbar was not reloaded.
  QWidget* toolbarBefore = FormRegistry::instance().loaded(QStringLiteral("frmToolbox"));
  ASSERT_NE(toolbarBefore, nullptr);

  // Cancel at the first question leaves the forms in place and writes no settings.
  prompts.answer(PromptAnswer::Cancel);
  main->mnuViewREFRESH_Click();
  EXPECT_EQ(FormRegistry::instance().loaded(QStringLiteral("frmToolbox")), toolbarBefore);
  EXPECT_FALSE(settingsWritten());

  prompts.clear();
  // Ok and then Yes run the reset: CbView and DiaRunTime go back to "0" and "2", while PicWins
  // keeps 4 and is written to the settings file.
  prompts.answer(PromptAnswer::Ok).answer(PromptAnswer::Yes);
  main->mnuViewREFRESH_Click();
  EXPECT_TRUE(clipboardStepRan());
  EXPECT_EQ(Settings.CbView, QStringLiteral("0"));
  EXPECT_EQ(Settings.DiaRunTime, QStringLiteral("2"));
  EXPECT_EQ(Settings.PicWins, QStringLiteral("4"));
  EXPECT_TRUE(settingsText().contains("PICWINS=4"));
  EXPECT_TRUE(FormRegistry::instance().isLoaded(QStringLiteral("frmToolbox")));
  EXPECT_FALSE(FormRegistry::instance().isLoaded(QStringLiteral("frmSplash")));
}

TEST_F(MenuCommandsTest, PortableConversionLeavesAnEqualBackupOrStops) {
  haveSettingsFile();
  start();
  Settings.PicWins = QStringLiteral("4");
  // In portable mode the options command first writes a backup of the current settings, then turns
  // portable mode off.
  varPortableSettings = true;
  main->mnuViewOPTIONS_Click();
  const QString backup = fctSettingsBackupPath();
  QFile written(backup);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().contains("PICWINS=4"));
  EXPECT_FALSE(varPortableSettings);

  // A backup that cannot be made stops the reset with a message.
  written.close();
  QFile::remove(backup);
  // A folder at the backup's path keeps the backup file from being created.
  QDir().mkpath(backup + QStringLiteral("/inner"));
  Settings.PicWins = QStringLiteral("5");
  varPortableSettings = true;
  prompts.clear();
  main->mnuViewOPTIONS_Click();
  ASSERT_GE(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);
  // The failed backup stops the reset with a warning; PicWins keeps 5 in memory and in the file.
  EXPECT_TRUE(settingsText().contains("PICWINS=5"));
  EXPECT_EQ(Settings.PicWins, QStringLiteral("5"));
}

TEST_F(MenuCommandsTest, CustomApplicationsSetTheirButtonsAndItems) {
  QTemporaryDir programs;
  const QString editor = programs.filePath(QStringLiteral("editor"));
  {
    // The scope closes the file before start, and the owner execute bit makes the empty file count
    // as a program.
    QFile file(editor);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
  }
  haveSettingsFile(QStringLiteral("[CAPP]\nCAppCaption=Editor\nCAppPath=%1\n").arg(editor));
  start();
  auto* toolbar = qobject_cast<frmToolbox*>(FormRegistry::instance().loaded(QStringLiteral("frmToolbox")));
  ASSERT_NE(toolbar, nullptr);
  // The first custom application's caption fills the toolbar tooltip and both menu texts; the
  // second is unset, so its button and tray item are disabled and its menu keeps the default text.
  EXPECT_TRUE(toolbar->button(QStringLiteral("cmdShowC"))->isEnabled());
  EXPECT_EQ(toolbar->button(QStringLiteral("cmdShowC"))->toolTip(), QStringLiteral("Open file with 'Editor'"));
  EXPECT_EQ(main->menuItem(QStringLiteral("mnuFileOpenC"))->text(), QStringLiteral("Editor..."));
  EXPECT_EQ(main->menuItem(QStringLiteral("mnuMenuOPENC"))->text(), QStringLiteral("O&pen Editor..."));
  EXPECT_FALSE(toolbar->button(QStringLiteral("cmdShowC2"))->isEnabled());
  EXPECT_FALSE(main->menuItem(QStringLiteral("mnuPopupTrayOpenC2"))->isEnabled());
  EXPECT_EQ(main->menuItem(QStringLiteral("mnuMenuOPENC2"))->text(),
            QStringLiteral("Open Second Custom Application..."));

  // With nothing selected the selection message comes and nothing starts.
  toolbar->cmdShowC_Click();
  ASSERT_GE(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("No file found, please select a file."));
  EXPECT_TRUE(platformFake.launcher.starts.empty());
}

namespace {

// An executable script standing in for an installed program.
void writeProgram(const QString& path) {
  // A shebang line and the owner execute bit are enough for a file found on PATH to be run as a
  // program.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");
  file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// PATH for as long as it lives.
class PathOverride {
 public:
  // Restores the saved PATH when destroyed; nested overrides restore in reverse order, so the
  // outer value comes back last.
  explicit PathOverride(const QString& path) : previous_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
  ~PathOverride() { qputenv("PATH", previous_); }

 private:
  QByteArray previous_;
};

// The four menu items are checked together; the toolbox button cmdOpenWithIE is checked on its
// own.
constexpr const char* kBrowserCommands[] = {"mnuMenuOPENIE", "mnuFileOpenIE", "mnuPopupfileOpenIE",
                                            "mnuPopupTrayOpenIe"};

}  // namespace

TEST_F(MenuCommandsTest, WebBrowserCommandsFollowTheDesktopsBrowser) {
  // No handler for web addresses: the five commands are not offered.
  startWithPictures({QStringLiteral("a.jpg")});
  for (const char* item : kBrowserCommands) EXPECT_FALSE(enabled(item)) << item;
  EXPECT_FALSE(panel()->findChild<QWidget*>(QStringLiteral("cmdOpenWithIE"))->isEnabled());
  main->menuItem(QStringLiteral("mnuMenuOPENIE"))->trigger();
  EXPECT_TRUE(platformFake.launcher.starts.empty());
  EXPECT_TRUE(platformFake.opener.launches.empty());
  EXPECT_EQ(prompts.count(), 0u);

  // A browser appears: the next initialisation offers them, and the Menu item starts that
  // browser through its desktop entry, from the tray too, without an address.
  QTemporaryDir programs;
  const QString browser = programs.filePath(QStringLiteral("webbrowser.desktop"));
  {
    QFile entry(browser);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Browser\nExec=env A=b webbrowser %u\n");
  }
  // Maps a web address to the desktop entry, and subInitApplication re-evaluates which browser
  // commands to offer.
  platformFake.associations.entries.insert(QStringLiteral("http://localhost/"), browser);
  main->subInitApplication();
  for (const char* item : kBrowserCommands) EXPECT_TRUE(enabled(item)) << item;
  EXPECT_TRUE(panel()->findChild<QWidget*>(QStringLiteral("cmdOpenWithIE"))->isEnabled());
  main->menuItem(QStringLiteral("mnuMenuOPENIE"))->trigger();
  main->menuItem(QStringLiteral("mnuPopupTrayOpenIe"))->trigger();
  // Both launches go through the opener with the desktop entry file, not through the launcher, and
  // carry no items.
  ASSERT_EQ(platformFake.opener.launches.size(), 2u) << prompts.last().text.toStdString();
  for (const auto& started : platformFake.opener.launches) {
    EXPECT_EQ(started.entryFile, browser);
    EXPECT_TRUE(started.items.isEmpty());
  }

  // With a picture: the browser gets the picture.
  select(QStringLiteral("a.jpg"));
  platformFake.opener.launches.clear();
  main->menuItem(QStringLiteral("mnuFileOpenIE"))->trigger();
  ASSERT_EQ(platformFake.opener.launches.size(), 1u);
  EXPECT_EQ(platformFake.opener.launches[0].entryFile, browser);
  // With a file selected, the file menu passes its local file URL as the only item.
  EXPECT_EQ(platformFake.opener.launches[0].items,
            QList<QUrl>{QUrl::fromLocalFile(pictures + QStringLiteral("/a.jpg"))});
  EXPECT_TRUE(platformFake.launcher.starts.empty()) << "no word of the entry runs as a program";
}

TEST_F(MenuCommandsTest, PaintbrushIsTheSameImageEditorEverywhere) {
  QTemporaryDir programs;
  // The first of the editors found on the PATH, in the order gimp, krita, pinta, kolourpaint.
  writeProgram(programs.filePath(QStringLiteral("pinta")));
  writeProgram(programs.filePath(QStringLiteral("kolourpaint")));
  const QString editor = programs.filePath(QStringLiteral("pinta"));
  startWithPictures({QStringLiteral("a.jpg")});
  // PATH is changed after start, so the editor is looked up when the command runs, not at
  // start-up.
  const PathOverride path(programs.path());
  main->menuItem(QStringLiteral("mnuMenuOPENPB"))->trigger();
  main->menuItem(QStringLiteral("mnuPopupTrayOpenPb"))->trigger();
  select(QStringLiteral("a.jpg"));
  main->menuItem(QStringLiteral("mnuFileOpenPAINTBRUSH"))->trigger();
  // Three starts: the Menu item, the tray item and the file item, all with the same editor.
  ASSERT_EQ(platformFake.launcher.starts.size(), 3u) << (prompts.count() ? prompts.last().text.toStdString() : "");
  for (const auto& started : platformFake.launcher.starts) EXPECT_EQ(started.program, editor);
  EXPECT_TRUE(platformFake.launcher.starts[0].arguments.isEmpty());
  // Only the file item passes the selected picture; the Menu item passes no arguments.
  EXPECT_EQ(platformFake.launcher.starts[2].arguments, QStringList{pictures + QStringLiteral("/a.jpg")});

  // None installed: the not-found message, nothing started.
  platformFake.launcher.starts.clear();
  // A PATH folder that does not exist means no editor is found, so the command shows the error
  // text and starts nothing.
  const PathOverride none(programs.path() + QStringLiteral("/nothing-here"));
  prompts.clear();
  main->menuItem(QStringLiteral("mnuMenuOPENPB"))->trigger();
  EXPECT_TRUE(platformFake.launcher.starts.empty());
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("The following error has occured: \nFile not found"));
}

TEST_F(MenuCommandsTest, DeleteFolderRemovesLinksNotWhatTheyPointTo) {
  startWithPictures({QStringLiteral("a.jpg")});
  QTemporaryDir outside;
  QFile keep(outside.filePath(QStringLiteral("keep.txt")));
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.close();
  const QString old = pictures + QStringLiteral("/Old");
  ASSERT_TRUE(QDir().mkpath(old));
  // One link points to a folder outside and one to a file outside, so the test can check that
  // deleting follows neither.
  ASSERT_TRUE(QFile::link(outside.path(), old + QStringLiteral("/elsewhere")));
  ASSERT_TRUE(QFile::link(keep.fileName(), old + QStringLiteral("/keep-link.txt")));
  frmFiletree::instance()->DirTree()->setSelectedFolder(old);
  frmFiletree::instance()->subDirTreeClick();

  main->mnuPopupDir_Click();
  EXPECT_TRUE(enabled("mnuPopupDirDelFolder"));
  prompts.clear();
  prompts.answer(PromptAnswer::Cancel);
  // Cancel at the confirmation leaves the folder in place.
  main->menuItem(QStringLiteral("mnuPopupDirDelFolder"))->trigger();
  EXPECT_TRUE(QFileInfo::exists(old));

  prompts.clear();
  prompts.answer(PromptAnswer::Ok);
  main->menuItem(QStringLiteral("mnuPopupDirDelFolder"))->trigger();
  EXPECT_FALSE(QFileInfo::exists(old));
  EXPECT_TRUE(QFileInfo::exists(keep.fileName()));
  // After deletion the parent becomes the current folder and the busy flag is cleared.
  EXPECT_TRUE(QDir(strSelFolder) == QDir(pictures)) << strSelFolder.toStdString();
  EXPECT_FALSE(bitAppBusy);
  // The tree no longer offers the deleted folder.
  auto* model = static_cast<FolderTreeModel*>(frmFiletree::instance()->DirTree()->model());
  const QModelIndex parent = model->indexForPath(pictures);
  ASSERT_TRUE(parent.isValid());
  // Each child row under the parent's index must differ from the deleted folder's name.
  for (int row = 0; row < model->rowCount(parent); ++row)
    EXPECT_NE(model->index(row, 0, parent).data().toString(), QStringLiteral("Old"));

  // The root has no name of its own: it cannot be renamed or deleted.
  strSelFolder = QStringLiteral("/");
  main->mnuPopupDir_Click();
  EXPECT_TRUE(enabled("mnuPopupDirExplore"));
  EXPECT_FALSE(enabled("mnuPopupDirDelFolder"));
  EXPECT_FALSE(enabled("mnuPopupDirRenFolder"));
}

TEST_F(MenuCommandsTest, ExploreOpensTheFolderWhenNoFileManagerAnswers) {
  startWithPictures({QStringLiteral("a.jpg")});
  select(QStringLiteral("a.jpg"));
  main->menuItem(QStringLiteral("mnuFileExplore"))->trigger();
  ASSERT_EQ(platformFake.opener.opened.size(), 1u);
  // With a file selected, Explore opens the folder that contains it.
  EXPECT_EQ(QDir(platformFake.opener.opened[0].toLocalFile()), QDir(pictures));
}

// Help > Open Readme finds the readme as every shipped file is found: the program folder's
// copy, else the one beside the executable.
TEST_F(MenuCommandsTest, ReadmeOpensFromBesideTheExecutable) {
  haveSettingsFile();
  start();
  QTemporaryDir beside;
  const QString readme = beside.filePath(QStringLiteral("Glimmerpane_README.txt"));
  QFile file(readme);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // The program folder is fresh and has no readme of its own, so the file beside the executable is
  // used.
  setExecutableFolder(beside.path());
  main->menuItem(QStringLiteral("mnuHelpREADME"))->trigger();
  // Reset before the assertions, so a failing ASSERT cannot leave the executable folder changed.
  setExecutableFolder(QString());
  ASSERT_EQ(platformFake.opener.opened.size(), 1u);
  EXPECT_EQ(platformFake.opener.opened[0].toLocalFile(), readme);
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(MenuCommandsTest, FasterAndSlowerStepTheFullscreenInterval) {
  haveSettingsFile();
  start();
  auto* fullscreen = new QWidget;
  fullscreen->setObjectName(QStringLiteral("frmShowFS"));
  auto* interval = new QScrollBar(Qt::Horizontal, fullscreen);
  interval->setObjectName(QStringLiteral("sclDiaShowTime"));
  interval->setRange(1000, 20000);
  FormRegistry::instance().adopt(QStringLiteral("frmShowFS"), fullscreen);
  // Values near each end show where a step stops: 1500 goes to 1000 and 19500 goes to 20000, the
  // range's bounds.
  interval->setValue(1500);
  main->mnuPopupFullscreenFaster_Click();
  EXPECT_EQ(interval->value(), 1000);
  interval->setValue(19500);
  main->mnuPopupFullscreenSlower_Click();
  EXPECT_EQ(interval->value(), 20000);
  // Unloading the adopted form removes it from the registry before teardown.
  FormRegistry::instance().unload(QStringLiteral("frmShowFS"));
}

#include "MenuCommandsTest.moc"
