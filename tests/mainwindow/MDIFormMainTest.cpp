/*
 * Drives the main window through the MainWindowTest fixture. Before start() builds the window
 * against platformFake, a test chooses the screen size, Shift, tray availability and settings
 * text; afterwards it reads back shared globals such as strSelFilePath, Settings and bitAppBusy,
 * along with form placement and window geometry. The cases follow a start through splash texts and
 * layouts to the deferred steps after the first paint. They then cover the exit question and its
 * once-only exit steps, status and tray behaviour, hand-overs from a second start through the
 * instance channel, and the MDI area's standing windows. The fixture answers and records prompts,
 * so no dialog blocks a test.
 */
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "../tools/LocalHttpServer.h"
#include "HandOver.h"
#include "MainWindowFixture.h"
#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/PictureDownload.h"
#include "core/AppStatus.h"
#include "core/OfficeBorder.h"
#include "core/ProgramFolder.h"
#include "mainwindow/InstanceChannel.h"
#include "mainwindow/StartPicture.h"
#include "mainwindow/TrayIcon.h"
#include "mainwindow/WindowLayout.h"
#include "mainwindow/frmToolbox.h"
#include "mainwindow/frmToolboxFile.h"
#include "pictures/PicturePrefetch.h"

namespace {
// Expected positions are written in twips and converted by the layout's own function, so the
// checks follow its rounding.
int px(int twips) { return WindowLayout::twipsToPixels(twips); }
// Settings text that turns the exit question on; the exit tests start from it.
const QString kAskBeforeExit = QStringLiteral("[GLOBAL]\nCONFIRMCLOSE=1\n");

// Counts WindowActivate events on the filtered object. Returning false lets every event continue
// to the window.
struct ActivationCounter : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) ++count;
    return false;
  }
};

// Hands over on the channel named after this program's folder, which is the one the started main
// window answers on.
InstanceChannel::Reply handOverFromAnotherThread(const QString& argument) {
  return handOverFromAnotherThread(InstanceChannel::socketName(programFolder()), argument);
}
}  // namespace

TEST_F(MainWindowTest, FirstRunShowsTheShortcutsDialogThenLayoutOneAndReady) {
  start();
  // A first run, with no settings file, opens exactly one modal dialog: the shortcuts dialog.
  ASSERT_EQ(result, MDIFormMain::StartResult::Running);
  EXPECT_EQ(modals, QStringList{QStringLiteral("frmShortcuts")});
  EXPECT_EQ(main->panelText(2), QStringLiteral("Application ready - [Build f-050315]"));
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Glimmerpane - v.2.0"));
  // Every splash text appears in order, and the splash form is unloaded once loading ends.
  EXPECT_EQ(main->splashHistory(),
            (QStringList{QStringLiteral("Loading..."), QStringLiteral("Loading Application..."),
                         QStringLiteral("Loading Settings..."), QStringLiteral("Init Objects..."),
                         QStringLiteral("Loading Toolwindows..."), QStringLiteral("Loading Clipboard..."),
                         QStringLiteral("Loading Showwindows..."), QStringLiteral("Set Variables...")}));
  EXPECT_FALSE(FormRegistry::instance().isLoaded(QStringLiteral("frmSplash")));
  EXPECT_FALSE(QFile::exists(fctGetSettingsFile())) << "reading the settings never creates the file";

  EXPECT_EQ(main->lastLayout(), 1);
  EXPECT_TRUE(bitLargeScreen);
  EXPECT_FALSE(bitSmallScreen);
  for (const char* visible : {"frmToolbox", "frmToolboxFile", "frmFiletree", "frmClipboard", "frmShowLarge"})
    EXPECT_TRUE(shown(QLatin1String(visible))) << visible;
  // The small and slideshow views are built in this layout but not shown.
  for (const char* hidden : {"frmShowSmall", "frmShowDia"}) {
    EXPECT_TRUE(FormRegistry::instance().isLoaded(QLatin1String(hidden))) << hidden;
    EXPECT_FALSE(shown(QLatin1String(hidden))) << hidden;
  }
  EXPECT_EQ(placeOf(QStringLiteral("frmToolbox")).topLeft(), QPoint(0, 0));
  EXPECT_EQ(placeOf(QStringLiteral("frmToolboxFile")).topLeft(), QPoint(0, px(705)));
  EXPECT_EQ(placeOf(QStringLiteral("frmFiletree")).topLeft(), QPoint(px(1840), px(705)));
  EXPECT_EQ(placeOf(QStringLiteral("frmClipboard")).topLeft(), QPoint(0, px(7080)));
  // Only the large view is checked by its full rectangle; the others are checked by their top-left
  // corner.
  EXPECT_EQ(placeOf(QStringLiteral("frmShowLarge")), QRect(px(8055), px(705), px(7230), px(9510)));
  EXPECT_EQ(placeOf(QStringLiteral("frmShowSmall")).topLeft(), QPoint(px(8055), px(705)));

  // The main window gets its fixed centred size on this wide screen.
  main->showAfterLoad();
  EXPECT_EQ(main->frameGeometry().size(), QSize(1032, 748));
  EXPECT_EQ(strShowForm, QStringLiteral("frmShowLarge"));
  // The boxes hold twips: the compact-layout test converts LargeBox's height with px to get the
  // drawn border.
  EXPECT_EQ(LargeBox.height, 6615);
  EXPECT_EQ(ClipboardBox.width, 3495);
  EXPECT_EQ(InetBox.width, 1575);
}

TEST_F(MainWindowTest, AStartWithSettingsShowsNoShortcutsDialog) {
  haveSettingsFile();
  start();
  EXPECT_TRUE(modals.isEmpty());
}

TEST_F(MainWindowTest, TheEarlierGenerationsSettingsFileIsTakenOver) {
  QFile old(folder + QStringLiteral("/glimpa01_settings.ini"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("[GLOBAL]\nCONFIRMCLOSE=0\n");
  old.close();
  // Only the earlier generation's file exists here. After start, the current settings file exists
  // and carries that file's CONFIRMCLOSE value.
  start();
  EXPECT_TRUE(QFile::exists(fctGetSettingsFile()));
  EXPECT_EQ(Settings.ConfirmClose, QStringLiteral("0"));
}

TEST_F(MainWindowTest, ScreensOf1024And1152GiveLayoutOneAndOnlyTheWiderIsCentred) {
  haveSettingsFile();
  screen = QSize(1024, 768);
  start();
  // A 1024-pixel width gives layout one without the large-screen flag; 1152 pixels sets it.
  EXPECT_EQ(main->lastLayout(), 1);
  EXPECT_FALSE(bitLargeScreen);
  EXPECT_FALSE(bitSmallScreen);
  // The first window is destroyed and the registry cleared, so the second start builds every form
  // afresh.
  delete main;
  main = nullptr;
  FormRegistry::instance().clear();

  screen = QSize(1152, 864);
  start();
  EXPECT_EQ(main->lastLayout(), 1);
  EXPECT_TRUE(bitLargeScreen);
  main->showAfterLoad();
  // The frame is centred on 1152 by 864: (1152 - 1032) / 2 = 60 and (864 - 748) / 2 = 58.
  EXPECT_EQ(main->frameGeometry().topLeft(), QPoint(60, 58));
}

TEST_F(MainWindowTest, AnEightHundredPixelScreenGivesTheCompactLayout) {
  haveSettingsFile();
  screen = QSize(800, 600);
  start();
  EXPECT_EQ(main->lastLayout(), 2);
  EXPECT_TRUE(bitSmallScreen);
  EXPECT_FALSE(bitLargeScreen);
  // The compact layout records its show-window step under a different splash text.
  EXPECT_TRUE(main->splashHistory().contains(QStringLiteral("Loading Showwindows (slideshow)...")));
  EXPECT_FALSE(main->splashHistory().contains(QStringLiteral("Loading Showwindows...")));

  EXPECT_EQ(placeOf(QStringLiteral("frmFiletree")), QRect(0, 0, px(4700), px(4565)));
  EXPECT_EQ(placeOf(QStringLiteral("frmClipboard")), QRect(0, px(4565), px(4700), px(3135)));
  // All three views share one rectangle that starts 4700 twips in, to the right of the tree and
  // the clipboard.
  const QRect view(px(4700), 0, px(7230), px(7700));
  EXPECT_EQ(placeOf(QStringLiteral("frmShowLarge")), view);
  EXPECT_EQ(placeOf(QStringLiteral("frmShowSmall")), view);
  EXPECT_EQ(placeOf(QStringLiteral("frmShowDia")), view);
  for (const char* visible : {"frmFiletree", "frmClipboard", "frmShowLarge"})
    EXPECT_TRUE(shown(QLatin1String(visible))) << visible;
  for (const char* hidden : {"frmToolbox", "frmToolboxFile", "frmShowSmall", "frmShowDia"})
    EXPECT_FALSE(shown(QLatin1String(hidden))) << hidden;

  // Heights are read back from whole pixels: 7700 twips are stored as 513 pixels.
  EXPECT_EQ(ClipboardBox.width, 10);
  EXPECT_EQ(ClipboardBox.height, 10);
  EXPECT_EQ(LargeBox.width, 6615);
  EXPECT_EQ(LargeBox.height, 7695 - 2650);
  EXPECT_EQ(DiaBox.height, 7695 - 3600);
  EXPECT_EQ(SmallBox.height, 1330 - 600);
  EXPECT_EQ(strShowForm, QStringLiteral("frmShowLarge"));
}

TEST_F(MainWindowTest, MaximisingOnAWideScreenPutsTheWindowBackWhereItWasEveryTime) {
  haveSettingsFile();
  start();
  // Around a maximised window the manager draws no borders, and it reports that frame for a
  // while after the window was set back to normal.
  const QMargins normal(1, 22, 1, 5);
  const QMargins maximised(0, 22, 0, 0);
  QMargins reported = normal;
  // Replacing the frame reader lets the test decide which window-manager frame the main window
  // sees.
  main->setFrameReader([&reported] { return reported; });
  showOnScreen();
  const QRect centred = main->geometry();
  // The normal frame added to the centred geometry gives the fixed 1032 by 748 start size.
  ASSERT_EQ(centred.marginsAdded(normal).size(), QSize(1032, 748));
  for (int round = 1; round <= 3; ++round) {
    reported = maximised;
    main->showMaximized();
    QElapsedTimer clock;
    clock.start();
    while (main->isMaximized() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(main->isMaximized());
    QCoreApplication::processEvents();
    // The maximised frame is still reported for a moment after the return. Only after one round of
    // events is the normal frame restored, and each round must end on the first centring.
    reported = normal;
    QCoreApplication::processEvents();
    EXPECT_EQ(main->geometry(), centred) << "maximised " << round << " times";
  }
}

TEST_F(MainWindowTest, TheStartCountsTheFrameTheWindowManagerDrawsOnceTheWindowIsOnTheScreen) {
  haveSettingsFile();
  start();
  // No frame is known before the manager has taken the window on the screen.
  const QMargins normal(1, 20, 1, 5);
  // The reader returns an empty frame until the window is exposed, so a start that measured too
  // early would place the window by the wrong margins.
  main->setFrameReader(
      [this, normal] { return main->windowHandle() && main->windowHandle()->isExposed() ? normal : QMargins(); });
  showOnScreen();
  EXPECT_EQ(main->geometry().marginsAdded(normal), QRect(124, 138, 1032, 748));
}

TEST_F(MainWindowTest, ShiftHeldOnAWideScreenGivesTheCompactLayoutWithoutScreenFlags) {
  haveSettingsFile();
  // Shift forces the compact layout but sets neither screen flag.
  shift = true;
  start();
  EXPECT_EQ(main->lastLayout(), 2);
  EXPECT_FALSE(bitSmallScreen);
  EXPECT_FALSE(bitLargeScreen);
  // The centred size of the start stays.
  main->showAfterLoad();
  EXPECT_EQ(main->frameGeometry().size(), QSize(1032, 748));
}

TEST_F(MainWindowTest, RealStandingWindowsDropInAndTheCompactLayoutMovesTheirControls) {
  haveSettingsFile();
  // Registers a factory for the large view that builds a plain widget with a PicBorder child and a
  // lblImgSize label, so the layout works on real controls.
  FormRegistry::instance().registerFactory(QStringLiteral("frmShowLarge"), [] {
    auto* view = new QWidget;
    auto* border = new QWidget(view);
    border->setObjectName(QStringLiteral("PicBorder"));
    border->setGeometry(px(240), px(2160), px(6615), px(6615));
    auto* sizeLabel = new QLabel(view);
    sizeLabel->setObjectName(QStringLiteral("lblImgSize"));
    return view;
  });
  screen = QSize(800, 600);
  start();
  QWidget* view = FormRegistry::instance().loaded(QStringLiteral("frmShowLarge"));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->objectName() == QStringLiteral("frmShowLarge"));
  // A lower-case lookup still finds PicBorder, so findControl matches names regardless of case.
  QWidget* border = findControl(view, QStringLiteral("picborder"));
  ASSERT_NE(border, nullptr);
  // The compact layout resizes the border to LargeBox's height, 7695 - 2650 twips, and hides the
  // size label.
  EXPECT_EQ(border->height(), px(7695 - 2650));
  EXPECT_TRUE(findControl(view, QStringLiteral("lblImgSize"))->isHidden());
}

TEST_F(MainWindowTest, AnArgumentIsOpenedInTheBrowserAfterTheStart) {
  haveSettingsFile();
  // withBrowserAndPictures returns a folder holding the named files. The argument must select that
  // folder, with a trailing slash, and the file itself.
  const QString pictures = withBrowserAndPictures({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
  start({pictures + QStringLiteral("/b.jpg")});
  EXPECT_EQ(strSelFolder.toStdString(), (pictures + QLatin1Char('/')).toStdString());
  EXPECT_EQ(strSelFilePath.toStdString(), (pictures + QStringLiteral("/b.jpg")).toStdString());
  // Opening the argument is the last step of the start.
  EXPECT_EQ(main->splashHistory().last(), QStringLiteral("Loading parameter file..."));
}

TEST_F(MainWindowTest, ALargePictureNamedOnTheCommandLineIsDecodedBeforeTheApplicationWhenTheViewFitsIt) {
  // An uncompressed picture of more than a megabyte, and a small one.
  const QString pictures = withBrowserAndPictures({QStringLiteral("small.jpg")});
  QImage large(640, 600, QImage::Format_RGB32);
  large.fill(Qt::darkCyan);
  ASSERT_TRUE(large.save(pictures + QStringLiteral("/a.bmp"), "BMP"));
  const QString here = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(pictures));
  // Every case asks take for the same box, so only a picture decoded for this box can come back.
  const PicturePrefetch::Box box{6615, 6615, 1.0};
  const struct {
    const char* settings;  // nullptr: no settings file (a first start)
    QString argument;
    const char* decoded;  // the file decoded, if any
  } cases[] = {
      {"[SAVED]\r\nLARGEAUTO=1\r\n", QStringLiteral("a.bmp"), "a.bmp"},
      {"[SAVED]\r\nLARGEAUTO=1\r\n", QStringLiteral("\"%1/a.bmp\"").arg(pictures), "a.bmp"},
      {"[SAVED]\r\nLARGEAUTO=0\r\n", QStringLiteral("a.bmp"), nullptr},
      {"[GLOBAL]\r\nWARNSIZE=500\r\n[SAVED]\r\nLARGEAUTO=1\r\n", QStringLiteral("a.bmp"), nullptr},
      {"[SAVED]\r\nLARGEAUTO=1\r\n", QStringLiteral("small.jpg"), nullptr},  // left for the load
      {"[SAVED]\r\nLARGEAUTO=1\r\n", pictures, nullptr},
      {nullptr, QStringLiteral("a.bmp"), nullptr},
  };
  // In each case, only the file named in decoded may be waiting. A relative name and a quoted
  // absolute path both decode a.bmp. LARGEAUTO=0, WARNSIZE=500, the small picture, a folder
  // argument and a start without settings decode nothing.
  for (const auto& c : cases) {
    // The settings file is removed first, so a case without settings really starts without one.
    QFile::remove(fctGetSettingsFile());
    if (c.settings) haveSettingsFile(QString::fromLatin1(c.settings));
    subPrefetchBeforeApplication({c.argument});
    for (const char* name : {"a.bmp", "small.jpg"}) {
      const bool taken = PicturePrefetch::take(pictures + u'/' + QLatin1String(name), box).has_value();
      EXPECT_EQ(taken, c.decoded && qstrcmp(c.decoded, name) == 0) << c.argument.toStdString() << " " << name;
    }
    // discard empties the prefetch so nothing carries over into the next case.
    PicturePrefetch::discard();
  }
  // The process-wide current folder is restored for the tests that follow.
  QDir::setCurrent(here);
}

TEST_F(MainWindowTest, WhatNobodySeesBeforeThePictureWaitsForTheFirstPaintAndThenFollowsInOrder) {
  haveSettingsFile();
  trayAvailable = true;
  const QString pictures = withBrowserAndPictures({QStringLiteral("a.jpg")});
  // With false, start leaves the deferred startup pending, as the checks below show.
  start({pictures + QStringLiteral("/a.jpg")}, false);
  ASSERT_EQ(result, MDIFormMain::StartResult::Running);

  // The picture and every window the user sees are there when the main window first shows.
  EXPECT_EQ(strSelFilePath.toStdString(), (pictures + QStringLiteral("/a.jpg")).toStdString());
  for (const char* visible : {"frmToolbox", "frmToolboxFile", "frmFiletree", "frmClipboard", "frmShowLarge"})
    EXPECT_TRUE(shown(QLatin1String(visible))) << visible;
  EXPECT_EQ(main->splashHistory(),
            (QStringList{QStringLiteral("Loading..."), QStringLiteral("Loading Application..."),
                         QStringLiteral("Loading Settings..."), QStringLiteral("Init Objects..."),
                         QStringLiteral("Loading Toolwindows..."), QStringLiteral("Loading Clipboard..."),
                         QStringLiteral("Loading Showwindows..."), QStringLiteral("Set Variables..."),
                         QStringLiteral("Loading parameter file...")}));
  // The hidden views, the tray icon and the menus' pictures wait.
  EXPECT_TRUE(main->deferredStartupPending());
  EXPECT_FALSE(FormRegistry::instance().isLoaded(QStringLiteral("frmShowSmall")));
  EXPECT_FALSE(FormRegistry::instance().isLoaded(QStringLiteral("frmShowDia")));
  EXPECT_FALSE(main->trayIcon()->isShown());
  EXPECT_TRUE(main->menuItem(QStringLiteral("mnuMenuEXIT"))->icon().isNull());
  // So do the pictures of the tool bar, the tool panel and the status bar's about panel.
  const auto toolbox = [] {
    return qobject_cast<frmToolbox*>(FormRegistry::instance().loaded(QStringLiteral("frmToolbox")));
  };
  const auto toolPanel = [] {
    return qobject_cast<frmToolboxFile*>(FormRegistry::instance().loaded(QStringLiteral("frmToolboxFile")));
  };
  const auto aboutPanel = [&] { return main->findChild<QLabel*>(QStringLiteral("StatusBarPanel1")); };
  ASSERT_TRUE(toolbox() && toolPanel() && aboutPanel());
  EXPECT_TRUE(toolbox()->button(QStringLiteral("cmdShowSmall"))->icon().isNull());
  EXPECT_TRUE(toolPanel()->button(QStringLiteral("cmdDelete"))->icon().isNull());
  EXPECT_TRUE(aboutPanel()->pixmap().isNull());

  // Shown, the window is painted; right after, the waiting steps run once.
  main->showAfterLoad();
  // Events are pumped for at most five seconds. The deferred steps must have run after the show.
  QElapsedTimer patience;
  patience.start();
  while (main->deferredStartupPending() && patience.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_FALSE(main->deferredStartupPending());
  EXPECT_TRUE(main->trayIcon()->isShown());
  EXPECT_FALSE(main->menuItem(QStringLiteral("mnuMenuEXIT"))->icon().isNull());
  for (const char* name : {"cmdShowLarge", "cmdShowSmall", "cmdShowDia", "cmdShowFolder", "cmdShowPbrush"})
    EXPECT_FALSE(toolbox()->button(QLatin1String(name))->icon().isNull()) << name;
  for (const char* name :
       {"cmdShow", "cmdOpenWithIE", "cmdOpenWithDef", "cmdSetFolder", "cmdLevelUp", "cmdCrypt", "cmdInfo",
        "cmdMoveCopyFiles(0)", "cmdMoveCopyFiles(1)", "cmdDelete", "cmdRename", "cmdFindFile"})
    EXPECT_FALSE(toolPanel()->button(QLatin1String(name))->icon().isNull()) << name;
  EXPECT_EQ(aboutPanel()->pixmap().size(), QSize(16, 16));
  for (const char* hidden : {"frmShowSmall", "frmShowDia"}) {
    EXPECT_TRUE(FormRegistry::instance().isLoaded(QLatin1String(hidden))) << hidden;
    EXPECT_FALSE(shown(QLatin1String(hidden))) << hidden;
    // The deferred views land at the large view's corner.
    EXPECT_EQ(placeOf(QLatin1String(hidden)).topLeft(), QPoint(px(8055), px(705))) << hidden;
  }
  // In the arrangement's order, after the views that were shown at once.
  QStringList order;
  // CreationOrder shows that the two deferred views were added after the five shown at start.
  for (QMdiSubWindow* window : main->findChild<QMdiArea*>()->subWindowList(QMdiArea::CreationOrder))
    order << window->objectName();
  EXPECT_EQ(order, (QStringList{QStringLiteral("frmFiletreeWindow"), QStringLiteral("frmToolboxWindow"),
                                QStringLiteral("frmToolboxFileWindow"), QStringLiteral("frmClipboardWindow"),
                                QStringLiteral("frmShowLargeWindow"), QStringLiteral("frmShowSmallWindow"),
                                QStringLiteral("frmShowDiaWindow")}));
  EXPECT_EQ(strShowForm, QStringLiteral("frmShowLarge"));
  // Nothing is built twice.
  main->runDeferredStartup();
  // Seven sub-windows: five from the start and two deferred, with none added by the second call.
  EXPECT_EQ(main->findChild<QMdiArea*>()->subWindowList().size(), 7);
}

TEST_F(MainWindowTest, TheCompactLayoutsHiddenViewsGetTheirBoxesOnceTheyAreBuilt) {
  haveSettingsFile();
  screen = QSize(800, 600);
  start({}, false);
  EXPECT_TRUE(FormRegistry::instance().isLoaded(QStringLiteral("frmShowLarge")));
  EXPECT_FALSE(FormRegistry::instance().isLoaded(QStringLiteral("frmShowSmall")));
  main->runDeferredStartup();
  EXPECT_EQ(main->lastLayout(), 2);
  for (const char* hidden : {"frmShowSmall", "frmShowDia"}) {
    EXPECT_TRUE(FormRegistry::instance().isLoaded(QLatin1String(hidden))) << hidden;
    EXPECT_FALSE(shown(QLatin1String(hidden))) << hidden;
    // In the compact layout they take the view's corner at 4700 twips across and 0 down.
    EXPECT_EQ(placeOf(QLatin1String(hidden)).topLeft(), QPoint(px(4700), 0)) << hidden;
  }
}

TEST_F(MainWindowTest, ARefreshBuildsEveryStandingWindowAtOnce) {
  haveSettingsFile();
  trayAvailable = true;
  start();
  // A refresh through subInitApplication runs the deferred steps as well, leaving nothing pending
  // and the tray icon shown.
  main->subInitApplication();
  EXPECT_FALSE(main->deferredStartupPending());
  EXPECT_TRUE(main->trayIcon()->isShown());
  for (const char* hidden : {"frmShowSmall", "frmShowDia"})
    EXPECT_TRUE(FormRegistry::instance().isLoaded(QLatin1String(hidden))) << hidden;
}

TEST_F(MainWindowTest, ARelativeArgumentNamesAFileOfTheFolderTheProgramStartedIn) {
  haveSettingsFile();
  const QString pictures = withBrowserAndPictures({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(pictures));
  start({QStringLiteral("b.jpg")});
  // The current folder is restored right after start, so the later checks prove the relative name
  // was resolved during the start.
  QDir::setCurrent(before);
  EXPECT_EQ(strSelFolder.toStdString(), (pictures + QLatin1Char('/')).toStdString());
  EXPECT_EQ(strSelFilePath.toStdString(), (pictures + QStringLiteral("/b.jpg")).toStdString());
  // No prompt appeared, so the file was found.
  EXPECT_EQ(prompts.count(), 0u);
}

// ---- Exit -------------------------------------------------------------------------------

TEST_F(MainWindowTest, ExitQuestionCancelStaysAndWritesNothing) {
  haveSettingsFile(kAskBeforeExit);
  start();
  pictureOnClipboard();
  // Earlier prompts are cleared so the count covers only the exit question, and Cancel is queued
  // as its answer.
  prompts.clear();
  prompts.answer(PromptAnswer::Cancel);
  bool cancel = false;
  main->MDIForm_QueryUnload(cancel, MDIFormMain::ByUser);
  EXPECT_TRUE(cancel);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Do you really want to exit Glimmerpane?"));
  EXPECT_EQ(prompts.last().title, QStringLiteral("Glimmerpane"));
  EXPECT_EQ(prompts.last().buttons, PromptButtons::YesNoCancel);
  // After Cancel, no settings are written, the clipboard step does not run and no form is
  // unloaded.
  EXPECT_FALSE(settingsWritten());
  EXPECT_FALSE(clipboardStepRan());
  EXPECT_TRUE(FormRegistry::instance().isLoaded(QStringLiteral("frmShowLarge")));
}

TEST_F(MainWindowTest, ExitQuestionNoHidesToTheTray) {
  haveSettingsFile(kAskBeforeExit);
  trayAvailable = true;
  start();
  main->showAfterLoad();
  prompts.answer(PromptAnswer::No);
  bool cancel = false;
  main->MDIForm_QueryUnload(cancel, MDIFormMain::ByUser);
  EXPECT_TRUE(cancel);
  // No hides the window to the tray instead of exiting, and the restore item from the tray menu
  // brings it back.
  EXPECT_TRUE(bitHiddenToTray);
  EXPECT_FALSE(main->isVisible());
  EXPECT_TRUE(main->trayIcon()->isShown());
  EXPECT_FALSE(settingsWritten());

  main->mnuPopupTrayRESTORE_Click();
  EXPECT_FALSE(bitHiddenToTray);
  EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindowTest, WithoutATrayHidingMinimisesInstead) {
  haveSettingsFile();
  start();
  main->showAfterLoad();
  // trayAvailable is not set here, so hiding minimises and the tray flag stays off.
  main->mnuMenuHIDE_Click();
  EXPECT_FALSE(bitHiddenToTray);
  EXPECT_TRUE(main->isMinimized());
}

TEST_F(MainWindowTest, ExitQuestionYesRunsTheExitStepsOnce) {
  haveSettingsFile(kAskBeforeExit);
  start();
  pictureOnClipboard();
  // SaveLastPath is on and a fresh folder is selected, so the written LASTPATH must be that
  // folder.
  Settings.SaveLastPath = QStringLiteral("1");
  QTemporaryDir holiday;
  strSelFolder = holiday.path();
  prompts.answer(PromptAnswer::Yes);
  main->showAfterLoad();
  // close() goes through the exit question, which is answered Yes.
  EXPECT_TRUE(main->close());
  EXPECT_TRUE(clipboardStepRan());
  EXPECT_TRUE(settingsWritten());
  // quits counts the requests to end the application, and one close must give exactly one.
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Settings.LastPath, holiday.path());
  EXPECT_TRUE(settingsText().contains(("LASTPATH=" + holiday.path()).toUtf8()));
  for (const QString& form : StandingWindows::names())
    EXPECT_FALSE(FormRegistry::instance().isLoaded(form)) << form.toStdString();
  EXPECT_FALSE(main->trayIcon()->isShown());

  // Closing again neither asks nor writes again.
  Settings.ConfirmClose = QStringLiteral("0");
  // ConfirmClose was switched off only in memory. The file still reading CONFIRMCLOSE=1 shows that
  // the second close wrote nothing, and the prompt count shows that it asked nothing.
  main->show();
  EXPECT_TRUE(main->close());
  EXPECT_TRUE(settingsText().contains("CONFIRMCLOSE=1"));
  EXPECT_EQ(prompts.count(), 1u);
}

TEST_F(MainWindowTest, WithoutConfirmCloseTheClipboardStepsStillRunAndLastPathStaysWhenNotSaved) {
  haveSettingsFile(QStringLiteral("[GLOBAL]\nCONFIRMCLOSE=0\n[PATH]\nSAVELASTPATH=0\n"));
  start();
  pictureOnClipboard();
  QTemporaryDir kept;
  // LastPath and the selected folder differ, so an overwrite would show. With SAVELASTPATH=0,
  // LastPath keeps the earlier folder.
  Settings.LastPath = kept.path();
  strSelFolder = QStringLiteral("/elsewhere");
  prompts.clear();
  bool cancel = false;
  main->MDIForm_QueryUnload(cancel, MDIFormMain::ByUser);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_TRUE(clipboardStepRan());
  EXPECT_TRUE(settingsWritten());
  EXPECT_EQ(Settings.LastPath, kept.path());
}

TEST_F(MainWindowTest, AnOrderlyStopByTheProgramAsksNothing) {
  haveSettingsFile();
  start();
  pictureOnClipboard();
  prompts.clear();
  bool cancel = false;
  // A session stop asks nothing even though it runs the exit steps.
  main->MDIForm_QueryUnload(cancel, MDIFormMain::BySession);
  EXPECT_FALSE(cancel);
  EXPECT_TRUE(settingsWritten());
  // The exit steps run once per exit: a second request writes nothing.
  Settings.StatusBar = QStringLiteral("0");
  main->MDIForm_QueryUnload(cancel, MDIFormMain::ByTaskList);
  EXPECT_FALSE(cancel);
  EXPECT_TRUE(settingsText().contains("STATUSBAR=1"));
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_FALSE(clipboardStepRan());
}

TEST_F(MainWindowTest, ClosingStopsARunningSlideshowEvenWhenCancelled) {
  haveSettingsFile(kAskBeforeExit);
  start();
  Slideshow.Running = true;
  prompts.answer(PromptAnswer::Cancel);
  bool cancel = false;
  main->MDIForm_QueryUnload(cancel, MDIFormMain::ByUser);
  EXPECT_TRUE(cancel);
  // The slideshow stops before the question is answered, so it stays stopped even after Cancel.
  EXPECT_FALSE(Slideshow.Running);
}

TEST_F(MainWindowTest, UnloadingAllFormsSkipsWhatIsNotLoaded) {
  haveSettingsFile();
  start();
  int aboutCreated = 0;
  // The about dialog's factory counts creations. Unloading all forms must not build a form just to
  // unload it.
  FormRegistry::instance().registerFactory(QStringLiteral("frmabout"), [&] {
    ++aboutCreated;
    return new QDialog;
  });
  main->subUnloadAllForms();
  EXPECT_EQ(aboutCreated, 0);
  for (const QString& form : StandingWindows::names())
    EXPECT_FALSE(FormRegistry::instance().isLoaded(form)) << form.toStdString();
  // Sub-windows are removed by deferred deletion, so posted deletes are delivered before the area
  // is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

// ---- Status, runtime, tray ----------------------------------------------------------------

TEST_F(MainWindowTest, BusyAndReadyWriteStatusBarTrayAndFlag) {
  haveSettingsFile();
  start();
  // Busy sets the flag, the status text, the tray tip with the task in brackets, and the tray's
  // busy state. Ready clears them again.
  subSetAppStatus(true, QStringLiteral("Loading..."));
  EXPECT_TRUE(bitAppBusy);
  EXPECT_EQ(main->panelText(2), QStringLiteral("Application busy - Loading..."));
  EXPECT_EQ(main->trayIcon()->tip(), QStringLiteral("Glimmerpane - v.2.0 - Busy [Loading...]"));
  EXPECT_TRUE(main->trayIcon()->busy());

  subSetAppStatus(false, QString());
  EXPECT_FALSE(bitAppBusy);
  EXPECT_EQ(main->trayIcon()->tip(), QStringLiteral("Glimmerpane - v.2.0"));
  EXPECT_FALSE(main->trayIcon()->busy());
}

TEST_F(MainWindowTest, ReadyCountsTheFilesSelectedInTheBrowser) {
  haveSettingsFile();
  const QString pictures =
      withBrowserAndPictures({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
  start({pictures});
  subSetFileListSelection(true);  // ends with the ready status
  EXPECT_FALSE(bitAppBusy);
  // The ready text counts the three selected files, and the file list's tooltip begins with the
  // same count.
  EXPECT_EQ(main->panelText(2), QStringLiteral("Application ready (3 files selected) - [Build f-050315]"));
  auto* browser = qobject_cast<frmFiletree*>(FormRegistry::instance().loaded(QStringLiteral("frmFiletree")));
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->FileList()->toolTip().startsWith(QStringLiteral("3 files selected of ")));
  EXPECT_EQ(main->trayIcon()->tip(), QStringLiteral("Glimmerpane - v.2.0"));
  EXPECT_FALSE(main->trayIcon()->busy());
}

TEST_F(MainWindowTest, RuntimePanelCountsTheTimerTicks) {
  haveSettingsFile();
  start();
  EXPECT_EQ(main->panelText(3), QStringLiteral("0 min"));
  // 125 ticks, one per minute, read as 2 h 05 min, since 125 = 2 × 60 + 5 and minutes are padded
  // to two digits.
  for (int minute = 0; minute < 125; ++minute) main->TimerRuntime_Timer();
  EXPECT_EQ(main->panelText(3), QStringLiteral("2 h  05 min"));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(MainWindowTest, TheGreetingComesOnItsDateUnlessBusy) {
  haveSettingsFile();
  platformFake.clock.time = QDateTime(QDate(1981 + 3, 2, 14), QTime(12, 0));
  start();
  prompts.clear();
  main->TimerRuntime_Timer();
  main->TimerRuntime_Timer();
  EXPECT_EQ(prompts.count(), 0u);
  bitAppBusy = true;
  // The busy tick still counts toward the runtime but brings no greeting.
  main->TimerRuntime_Timer();  // minute 3, but busy
  EXPECT_EQ(prompts.count(), 0u);
  bitAppBusy = false;
  // lngRuntime is set back to 2 so the next tick is minute three again, this time while ready, and
  // the greeting appears.
  lngRuntime = 2;
  main->TimerRuntime_Timer();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Congratulations - easteregg"));
}

TEST_F(MainWindowTest, VisitWebsiteOpensTheMakersSiteWithTheDesktopsBrowser) {
  haveSettingsFile();
  start();
  main->menuItem(QStringLiteral("mnuPopupTrayWebsite"))->trigger();
  // The menu item opens the site through the fake platform's opener and prompts nothing.
  ASSERT_EQ(platformFake.opener.opened.size(), 1u);
  EXPECT_EQ(platformFake.opener.opened.front(), QUrl(QStringLiteral("https://glimmerpane.invalid/")));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(MainWindowTest, ARightClickOnTheTrayIconBringsTheMainWindowForward) {
  haveSettingsFile();
  trayAvailable = true;
  start();
  main->showAfterLoad();
  QWidget other;
  other.show();
  // Another window is made active first, so an activation of the main window can be counted.
  other.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &other);
  ActivationCounter activations;
  main->installEventFilter(&activations);

  // The context request must open the tray menu and activate the main window for it. Activations
  // are counted only after the menu is closed and events have run.
  main->trayContextRequested();
  QMenu* trayMenu = main->menu(QStringLiteral("mnuPopupTray"));
  EXPECT_TRUE(trayMenu->isVisible());
  trayMenu->close();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_GE(activations.count, 1) << "the main window was activated for its menu";
  main->removeEventFilter(&activations);
}

TEST_F(MainWindowTest, TheTrayMenuOpensOnlyWhenReadyAndNoVisibleSlideshowRuns) {
  haveSettingsFile();
  start();
  struct Case {
    bool busy, slideshow, hidden, opens;
  };
  // The menu opens when ready and no slideshow runs, or when a slideshow runs while the window is
  // hidden to the tray. Busy blocks it in every listed case.
  const Case cases[] = {
      {false, false, false, true}, {true, false, false, false}, {false, true, false, false},
      {false, true, true, true},   {true, true, true, false},
  };
  for (const Case& c : cases) {
    bitAppBusy = c.busy;
    Slideshow.Running = c.slideshow;
    bitHiddenToTray = c.hidden;
    EXPECT_EQ(main->trayMenuWouldOpen(), c.opens) << c.busy << c.slideshow << c.hidden;
  }
}

TEST_F(MainWindowTest, StatusPanelSixHidesTheWindow) {
  haveSettingsFile();
  trayAvailable = true;
  start();
  main->showAfterLoad();
  EXPECT_EQ(main->panelText(6), QStringLiteral("Hide to Tray"));
  // Clicking panel six hides to the tray, and a double click on the tray icon brings the window
  // back.
  main->StatusBar_PanelClick(6);
  EXPECT_TRUE(bitHiddenToTray);
  main->trayDoubleClicked();
  EXPECT_FALSE(bitHiddenToTray);
  EXPECT_TRUE(main->isVisible());
}

// ---- Hand-over ----------------------------------------------------------------------------

TEST_F(MainWindowTest, ASecondStartsArgumentIsOpenedAndTheClipboardIsLeftAlone) {
  haveSettingsFile();
  const QString pictures = withBrowserAndPictures({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
  start();
  // The clipboard holds the user's own text, to prove the hand-over leaves it untouched.
  QGuiApplication::clipboard()->setText(QStringLiteral("the user's own text"));
  const InstanceChannel::Reply reply = handOverFromAnotherThread(pictures + QStringLiteral("/a.jpg"));
  EXPECT_EQ(reply.outcome, InstanceChannel::Outcome::Accepted);
  // The selected file is checked after one more round of events.
  QCoreApplication::processEvents();
  EXPECT_EQ(strSelFilePath, pictures + QStringLiteral("/a.jpg"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own text"));
}

TEST_F(MainWindowTest, ClosingTheMainWindowWhileAHandedOverAddressDownloadsEndsTheDownloadQuietly) {
  haveSettingsFile(QStringLiteral("[GLOBAL]\nCONFIRMCLOSE=0\n"));
  withBrowserAndPictures({QStringLiteral("a.jpg")});
  start();
  main->showAfterLoad();
  // Takes the connection and never answers: the download waits in its own event loop.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  const PictureDownloadLimits limits = pictureDownloadLimits();
  // The limits are saved, and noProgressMs is cut to 3000 so a stalled download ends within the
  // wait. The saved limits are restored afterwards.
  pictureDownloadLimits().noProgressMs = 3000;
  prompts.clear();
  // The close box, pressed while the download runs.
  QTimer closeBox;
  closeBox.setSingleShot(true);
  QObject::connect(&closeBox, &QTimer::timeout, main, [this] { main->close(); });
  // The close box fires 300 ms after the silent server takes the connection, so the download is
  // waiting when it is pressed.
  QObject::connect(&silent, &QTcpServer::newConnection, &closeBox, [&closeBox] { closeBox.start(300); });

  const InstanceChannel::Reply reply =
      handOverFromAnotherThread(QStringLiteral("http://127.0.0.1:%1/picture.jpg").arg(silent.serverPort()));
  EXPECT_EQ(reply.outcome, InstanceChannel::Outcome::Accepted);
  QElapsedTimer clock;
  clock.start();
  while (quits == 0 && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  pictureDownloadLimits() = limits;

  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(FormRegistry::instance().isLoaded(QStringLiteral("frmFiletree")));
  // The download gave up at once: no failure is reported to a user who is leaving.
  ASSERT_EQ(prompts.count(), 0u) << prompts.last().text.toStdString();
  // Under 2500 ms, below the 3000 ms no-progress limit, so the close ended the download and the
  // limit did not.
  EXPECT_LT(clock.elapsed(), 2500);
  // No progress dialog is left behind.
  EXPECT_TRUE(main->findChildren<QProgressDialog*>().isEmpty());
}

TEST_F(MainWindowTest, TheCloseBoxDuringATricklingDownloadKeepsNoPartOfThePicture) {
  haveSettingsFile(QStringLiteral("[GLOBAL]\nCONFIRMCLOSE=0\n"));
  withBrowserAndPictures({QStringLiteral("a.jpg")});
  start();
  main->showAfterLoad();
  const QString downloads =
      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/glimPaTmp");
  // The download folder is created, emptied and created again, so any entry found afterwards came
  // from this download.
  ASSERT_TRUE(QDir().mkpath(downloads));
  QDir(downloads).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(downloads));
  // A JPEG that arrives a byte at a time: the whole would take seconds.
  LocalHttpServer server;
  LocalHttpServer::Route trickle;
  trickle.raw =
      "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n" + QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(396, 'j');
  // The raw response goes out one byte every 10 ms. The 400-byte body alone would take at least
  // four seconds.
  trickle.dripMs = 10;
  server.route(QStringLiteral("/picture.jpg"), trickle);
  prompts.clear();
  // The program's own session quits the application, which ends every event loop.
  platformFake.session.onQuit = [] { QCoreApplication::quit(); };
  // The close box, pressed once part of the picture is sent.
  QTimer closeBox;
  QObject::connect(&closeBox, &QTimer::timeout, main, [&] {
    // The timer waits until more than raw.size() - 380 bytes have gone out, which is the header
    // plus 20 body bytes. The isActive check after stop keeps it from closing twice.
    if (server.drippedBytes() < trickle.raw.size() - 380 || !closeBox.isActive()) return;
    closeBox.stop();
    main->close();
  });
  closeBox.start(10);
  InstanceChannel::Reply reply;
  // The hand-over starts inside the event loop that exec runs below, so the download runs under
  // the application's own loop.
  QTimer::singleShot(0, main, [&] { reply = handOverFromAnotherThread(server.url(QStringLiteral("/picture.jpg"))); });
  QTimer giveUp;
  giveUp.setSingleShot(true);
  // A 20-second guard exits with 1, so exec returns 0 only when the program quit by itself.
  QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  giveUp.start(20000);
  EXPECT_EQ(QApplication::exec(), 0) << "the program never quit";

  EXPECT_EQ(reply.outcome, InstanceChannel::Outcome::Accepted);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(closeBox.isActive()) << "the answer never came in part";
  EXPECT_EQ(QDir(downloads).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
      << "neither the picture nor a part of it is kept";
  // The temporary download name must not end up as the selected file.
  EXPECT_NE(strSelFileName, QStringLiteral("glimPaTmpFile.jpg"));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(MainWindowTest, WhileBusyTheHandOverIsRefusedWithTheFileNamed) {
  haveSettingsFile();
  start();
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  subSetAppStatus(true, QStringLiteral("Working..."));
  prompts.clear();
  const InstanceChannel::Reply reply = handOverFromAnotherThread(QStringLiteral("/pics/b.jpg"));
  EXPECT_EQ(reply.outcome, InstanceChannel::Outcome::Refused);
  EXPECT_TRUE(
      reply.message.startsWith(QStringLiteral("Cannot load selected file, application is busy with another task.\n")));
  EXPECT_TRUE(reply.message.endsWith(QStringLiteral("[File: /pics/b.jpg]")));
  // The refusal is also shown once in the running instance, as a critical prompt with the same
  // text, and the clipboard keeps its text.
  QCoreApplication::processEvents();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, reply.message);
  EXPECT_EQ(prompts.last().icon, PromptIcon::Critical);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

// ---- Windows of the MDI area and borders ------------------------------------------------------

TEST_F(MainWindowTest, StandingWindowsCannotBeClosedFromTheMdiArea) {
  haveSettingsFile();
  start();
  // Asking the MDI area to close everything leaves the standing views loaded and shown.
  main->mdiArea()->closeAllSubWindows();
  EXPECT_TRUE(shown(QStringLiteral("frmShowLarge")));
  EXPECT_TRUE(FormRegistry::instance().isLoaded(QStringLiteral("frmShowLarge")));
}

TEST(OfficeBorder, OnlyExactlyOneAddsTheEdgeAndItStays) {
  // Only the exact value 1 applies the edge; 0, -1, an empty value and yes do not.
  for (const char* value : {"0", "-1", "", "yes"}) {
    Settings.AddOfficeBorder = QLatin1String(value);
    QPushButton button;
    QFrame frame;
    subApplyOfficeBorder(&button);
    subApplyOfficeBorder(&frame);
    EXPECT_FALSE(hasOfficeBorder(&button)) << value;
    EXPECT_EQ(frame.frameShape(), QFrame::NoFrame) << value;
  }
  Settings.AddOfficeBorder = QStringLiteral("1");
  QPushButton button;
  QFrame frame;
  subApplyOfficeBorder(&button);
  subApplyOfficeBorder(&frame);
  EXPECT_TRUE(hasOfficeBorder(&button));
  EXPECT_EQ(frame.frameShadow(), QFrame::Sunken);
  // Switching the value back to 0 and applying again leaves an applied border in place.
  Settings.AddOfficeBorder = QStringLiteral("0");
  subApplyOfficeBorder(&button);
  EXPECT_TRUE(hasOfficeBorder(&button));
  // A null widget must be accepted.
  subApplyOfficeBorder(nullptr);
}
