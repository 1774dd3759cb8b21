/*
 * Drives the slideshow view through its buttons and by calling its timer handler directly, so each
 * test steps the show one tick at a time. Tests read back the "n of m" place label, the timer's
 * interval and state, the shared Slideshow flags and bitAppBusy. A fake platform records each
 * screen-saver request as a bool, so tests can check that a start first withdraws and then
 * requests, and that a break, a failed load, a resize and the fullscreen pause withdraw it again.
 * Prompts are captured rather than shown, so boxes are counted by icon and text, and Settings
 * strings carry the slide time, loop and fullscreen choices from an unload to the next load.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "../browser/BrowserFixture.h"
#include "pictures/FullscreenSlideshow.h"
#include "pictures/PictureWindows.h"
#include "pictures/SlideshowState.h"
#include "pictures/frmShowDia.h"
#include "pictures/frmShowFS.h"
#include "support/FakePlatform.h"

// The slideshow view as the current view beside the browser, a fake screen-saver service
// recording every request.
class SlideshowTest : public BrowserTest {
 protected:
  // Fixes the fake screen at 1024 x 768 and registers the picture forms before strShowForm names
  // frmShowDia.
  void SetUp() override {
    BrowserTest::SetUp();
    platformFake.screen.size = QSize(1024, 768);
    registerPictureForms();
    strShowForm = QStringLiteral("frmShowDia");
  }
  void TearDown() override {
    // Stops a run left going by a failing test while the view still exists, so the global
    // Slideshow state does not carry into the next test.
    if (Slideshow.Running) subSetSlideshowState(false);
    FormRegistry::instance().unload(QStringLiteral("frmShowFS"));
    // Unloading frmShowDia stores its choices into Settings, and each test then starts from a
    // fresh load.
    FormRegistry::instance().unload(QStringLiteral("frmShowDia"));
    BrowserTest::TearDown();
  }

  // Loads the view on first use; after an unload the next call loads it anew and reads Settings
  // again.
  frmShowDia* dia() { return formAs<frmShowDia>(QStringLiteral("frmShowDia")); }
  void files(std::initializer_list<const char*> names) {
    for (const char* name : names) writeJpeg(QString::fromLatin1(name));
    // The view and the browser are created after the files are written, so the list they show
    // holds them.
    dia();
    browser();
  }
  QString place() { return dia()->lblDiaShowIndex()->text(); }
  // Calls the timer's handler directly instead of waiting for the QTimer, so each call is exactly
  // one step of the show.
  void tick() { dia()->TimerDiaShow_Timer(); }

  FakePlatform platformFake;
};

// Starting on the last entry wraps to the first at once and arms a 1 ms interval; that first tick
// only shows entry 1 and sets the 2000 ms slide time, and the next tick moves to entry 2 with one
// entry selected.
TEST_F(SlideshowTest, StartingOnTheLastEntryShowsTheFirstAndTheFirstTickStaysThere) {
  files({"a.jpg", "b.jpg", "c.jpg"});
  click(QStringLiteral("c.jpg"));
  EXPECT_EQ(place(), QStringLiteral("3 of 3"));
  dia()->cmdStart_Click();
  ASSERT_TRUE(Slideshow.Running);
  EXPECT_EQ(list()->listIndex(), 0);
  EXPECT_EQ(place(), QStringLiteral("1 of 3"));
  EXPECT_TRUE(dia()->TimerDiaShow()->isActive());
  EXPECT_EQ(dia()->TimerDiaShow()->interval(), 1);

  tick();
  EXPECT_EQ(place(), QStringLiteral("1 of 3"));
  EXPECT_EQ(dia()->TimerDiaShow()->interval(), 2000);
  tick();
  EXPECT_EQ(place(), QStringLiteral("2 of 3"));
  EXPECT_EQ(list()->selectedCount(), 1);
}

// From a.jpg the first tick moves to b.jpg; b is the last entry and loop is off, so the run ends
// in that same tick and Start is enabled again.
TEST_F(SlideshowTest, WithoutLoopTheRunEndsAsTheLastEntryIsShown) {
  files({"a.jpg", "b.jpg"});
  click(QStringLiteral("a.jpg"));
  dia()->cmdStart_Click();
  tick();
  EXPECT_EQ(place(), QStringLiteral("2 of 2"));
  EXPECT_FALSE(Slideshow.Running);
  EXPECT_FALSE(dia()->TimerDiaShow()->isActive());
  EXPECT_EQ(dia()->TimerDiaShow()->interval(), 1);  // the next start ticks at once
  EXPECT_TRUE(dia()->cmdStart()->isEnabled());
  EXPECT_FALSE(dia()->cmdBreak()->isEnabled());
  EXPECT_FALSE(bitAppBusy);
}

// Trace from b (2 of 3): a tick to 3, a tick wrapping to 1, two ticks to 2 and then 3; with loop
// now cleared, the tick on the last entry ends the run without moving.
TEST_F(SlideshowTest, WithLoopTheFirstEntryFollowsTheLastUntilLoopIsCleared) {
  files({"a.jpg", "b.jpg", "c.jpg"});
  dia()->chkLoop()->setChecked(true);
  click(QStringLiteral("b.jpg"));
  dia()->cmdStart_Click();
  tick();
  EXPECT_EQ(place(), QStringLiteral("3 of 3"));
  EXPECT_TRUE(Slideshow.Running);
  tick();
  EXPECT_EQ(place(), QStringLiteral("1 of 3"));
  EXPECT_TRUE(Slideshow.Running);
  tick();
  tick();
  dia()->chkLoop()->setChecked(false);
  tick();
  EXPECT_EQ(place(), QStringLiteral("3 of 3"));
  EXPECT_FALSE(Slideshow.Running);
}

// Ties go to the even second, so 2500 ms gives 2 and 3500 ms gives 4; the label and the value
// stored in Settings.DiaRunTime always agree.
TEST_F(SlideshowTest, TheSlideTimeShowsAndStoresWholeSecondsRoundedHalfToEven) {
  struct Case {
    int milliseconds;
    const char* label;
    const char* stored;
  } cases[] = {{2500, "2s", "2"}, {3500, "4s", "4"}, {1000, "1s", "1"}, {20000, "20s", "20"}};
  for (const Case& c : cases) {
    dia()->ScrollDiaShowTime()->setValue(c.milliseconds);
    EXPECT_EQ(dia()->lblDiaShowTime()->text(), QLatin1String(c.label));
    FormRegistry::instance().unload(QStringLiteral("frmShowDia"));
    EXPECT_EQ(Settings.DiaRunTime, QLatin1String(c.stored));
  }
  // The next load takes the stored seconds back.
  Settings.DiaRunTime = QStringLiteral("7");
  // The view was unloaded, so this dia() loads it again and turns the stored 7 seconds into 7000
  // ms.
  EXPECT_EQ(dia()->ScrollDiaShowTime()->value(), 7000);
  EXPECT_EQ(dia()->lblDiaShowTime()->text(), QStringLiteral("7s"));
}

// Stored fractions load exactly in milliseconds (1.25 becomes 1250), but the label and the value
// stored back are whole seconds: 2.5 to 2, 3.5 to 4, 19.9 to 20.
TEST_F(SlideshowTest, AStoredFractionOfASecondLoadsAndIsStoredBackRoundedHalfToEven) {
  struct Case {
    const char* stored;
    int milliseconds;
    const char* label;
    const char* storedBack;
  } cases[] = {
      {"2.5", 2500, "2s", "2"}, {"3.5", 3500, "4s", "4"}, {"1.25", 1250, "1s", "1"}, {"19.9", 19900, "20s", "20"}};
  for (const Case& c : cases) {
    Settings.DiaRunTime = QLatin1String(c.stored);
    EXPECT_EQ(dia()->ScrollDiaShowTime()->value(), c.milliseconds) << c.stored;
    EXPECT_EQ(dia()->lblDiaShowTime()->text(), QLatin1String(c.label)) << c.stored;
    FormRegistry::instance().unload(QStringLiteral("frmShowDia"));
    EXPECT_EQ(Settings.DiaRunTime, QLatin1String(c.storedBack)) << c.stored;
  }
}

// A slide time set before the start is taken up by the first tick, which arms 2500 ms in place of
// the 1 ms start interval.
TEST_F(SlideshowTest, TheSlideTimeCountsFromTheNextWait) {
  files({"a.jpg", "b.jpg", "c.jpg"});
  click(QStringLiteral("a.jpg"));
  dia()->ScrollDiaShowTime()->setValue(2500);
  dia()->cmdStart_Click();
  tick();
  EXPECT_EQ(dia()->TimerDiaShow()->interval(), 2500);
}

// While the run lasts, the menus, status bar, browser, Start and the layout controls are disabled
// and Break is enabled.
TEST_F(SlideshowTest, ARunLocksTheUserInterfaceAndKeepsTheScreenSaverAwayUntilBreak) {
  files({"a.jpg", "b.jpg", "c.jpg"});
  MDIFormMain* main = mainWindow();
  click(QStringLiteral("a.jpg"));
  dia()->cmdStart_Click();
  ASSERT_TRUE(Slideshow.Running);
  // The start's own stop first withdraws any request left standing, then the run makes its own.
  EXPECT_EQ(platformFake.screenSaver.calls, (std::vector<bool>{false, true}));
  EXPECT_TRUE(statusText().endsWith(QStringLiteral("Slideshow running..."))) << statusText().toStdString();
  for (const char* menu : {"mnuMenu", "mnuFavorites", "mnuTools", "mnuFile", "mnuEffect", "mnuView", "mnuWindow",
                           "mnuHelp", "mnuMenuClipboard"})
    EXPECT_FALSE(main->menuItem(QLatin1String(menu))->isEnabled()) << menu;
  EXPECT_FALSE(main->statusBar()->isEnabled());
  EXPECT_FALSE(browser()->isEnabled());
  EXPECT_FALSE(dia()->cmdStart()->isEnabled());
  EXPECT_FALSE(dia()->chkFS()->isEnabled());
  EXPECT_FALSE(dia()->OptDefWin()->isEnabled());
  EXPECT_FALSE(dia()->PicBorder()->isEnabled());
  EXPECT_TRUE(dia()->cmdBreak()->isEnabled());
  // What stays usable while it runs.
  EXPECT_TRUE(dia()->chkLoop()->isEnabled());
  EXPECT_TRUE(dia()->ScrollDiaShowTime()->isEnabled());
  EXPECT_TRUE(dia()->ChkPictIm()->isEnabled());

  // Break undoes the lock: one more false is recorded, and the menus, status bar, browser and
  // Start come back.
  dia()->cmdBreak_Click();
  EXPECT_FALSE(Slideshow.Running);
  EXPECT_EQ(platformFake.screenSaver.calls, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(main->menuItem(QStringLiteral("mnuFile"))->isEnabled());
  EXPECT_TRUE(main->statusBar()->isEnabled());
  EXPECT_TRUE(browser()->isEnabled());
  EXPECT_TRUE(dia()->cmdStart()->isEnabled());
  EXPECT_FALSE(dia()->cmdBreak()->isEnabled());
  EXPECT_FALSE(bitAppBusy);
}

TEST_F(SlideshowTest, APictureThatFailsToLoadEndsTheRunAndReleasesTheScreenSaver) {
  writeJpeg(QStringLiteral("a.jpg"));
  // b.jpg gets bytes that do not load as a picture, so the tick from a.jpg to it fails.
  writeBytes(QStringLiteral("b.jpg"), QByteArray("\xFF\xD8\xFF\xE0 no picture follows", 22));
  writeJpeg(QStringLiteral("c.jpg"));
  dia();
  browser();
  click(QStringLiteral("a.jpg"));
  dia()->cmdStart_Click();
  // Prompts from the start are cleared, so the count below holds only what the failing tick
  // raised.
  prompts.clear();
  tick();
  EXPECT_FALSE(Slideshow.Running);
  EXPECT_EQ(platformFake.screenSaver.calls.back(), false);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);  // the error box
  // The timer is stopped too, so no later tick tries c.jpg.
  EXPECT_FALSE(dia()->TimerDiaShow()->isActive());
}

// Each tick disarms the timer before its step and arms it again after, so a step that blocks
// cannot be entered again by another tick.
TEST_F(SlideshowTest, NoFurtherTickComesWhileATickWaits) {
  files({"a.jpg", "b.jpg", "c.jpg"});
  click(QStringLiteral("a.jpg"));
  dia()->cmdStart_Click();
  // The step's list click runs inside the tick; a message box there would wait the same way.
  std::vector<bool> armedDuringStep;
  // Records whether the timer was armed each time the step's list click fires inside the tick.
  const auto probe = QObject::connect(list(), &FileListView::listClick,
                                      [&] { armedDuringStep.push_back(dia()->TimerDiaShow()->isActive()); });
  tick();
  QObject::disconnect(probe);
  // The probe must have fired at least once, or the loop below would check nothing.
  ASSERT_FALSE(armedDuringStep.empty());
  for (bool armed : armedDuringStep) EXPECT_FALSE(armed);
  EXPECT_TRUE(dia()->TimerDiaShow()->isActive());
}

TEST_F(SlideshowTest, AResizeOfTheMainWindowStopsTheRun) {
  files({"a.jpg", "b.jpg", "c.jpg"});
  MDIFormMain* main = mainWindow();
  click(QStringLiteral("a.jpg"));
  dia()->cmdStart_Click();
  ASSERT_TRUE(Slideshow.Running);
  // A resize event sent to the main window ends the run and withdraws the screen-saver request, as
  // a break does.
  QResizeEvent resize(QSize(900, 700), main->size());
  QApplication::sendEvent(main, &resize);
  EXPECT_FALSE(Slideshow.Running);
  EXPECT_EQ(platformFake.screenSaver.calls, (std::vector<bool>{false, true, false}));
}

// With one file the start shows an information box and leaves both the run and the busy flag off.
TEST_F(SlideshowTest, StartNeedsTwoFilesAndACurrentOne) {
  files({"a.jpg"});
  click(QStringLiteral("a.jpg"));
  dia()->cmdStart_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("You need at least two files to run a slideshow..."));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Information);
  EXPECT_FALSE(Slideshow.Running);
  EXPECT_FALSE(bitAppBusy);

  // Without a current entry the start changes nothing at all.
  writeJpeg(QStringLiteral("b.jpg"));
  // The refresh leaves no current entry (listIndex -1), so two files exist but there is nothing to
  // start from.
  subRefreshFileList(QStringLiteral("refresh"));
  ASSERT_EQ(list()->listIndex(), -1);
  subSetSlideshowState(true);
  EXPECT_FALSE(Slideshow.Running);
  EXPECT_FALSE(dia()->TimerDiaShow()->isActive());
  // Either no request was made at all or the last one withdrew it.
  EXPECT_TRUE(platformFake.screenSaver.calls == std::vector<bool>{} || platformFake.screenSaver.calls.back() == false);
}

// With chkFS checked, the start opens frmShowFS as a non-modal window and sets both fullscreen
// flags.
TEST_F(SlideshowTest, AFullscreenRunPausesAtTheEndAndGoesOnInTheSameWindow) {
  files({"a.jpg", "b.jpg", "c.jpg"});
  dia()->chkFS()->setChecked(true);
  click(QStringLiteral("a.jpg"));
  dia()->cmdStart_Click();
  ASSERT_TRUE(Slideshow.Running);
  EXPECT_TRUE(Slideshow.Fullscreen);
  EXPECT_TRUE(Slideshow.FullscreenShown);
  QWidget* window = FormRegistry::instance().loaded(QStringLiteral("frmShowFS"));
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isModal());

  // Two ticks from a.jpg reach c.jpg, the last entry, where the fullscreen run pauses and its
  // window stays open.
  tick();
  tick();
  // The last picture: paused, the window stays open, the status says so.
  EXPECT_FALSE(Slideshow.Running);
  EXPECT_EQ(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")), window);
  EXPECT_TRUE(bitAppBusy);
  EXPECT_EQ(platformFake.screenSaver.calls.back(), false);
  EXPECT_EQ(place(), QStringLiteral("1 of 3"));  // the view itself was left alone

  FullscreenSlideshow::playClick();
  EXPECT_TRUE(Slideshow.Running);
  EXPECT_EQ(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")), window);

  // Closing the window ends the run and the fullscreen state.
  FormRegistry::instance().unload(QStringLiteral("frmShowFS"));
  EXPECT_FALSE(Slideshow.Running);
  EXPECT_FALSE(Slideshow.Fullscreen);
  EXPECT_FALSE(Slideshow.FullscreenShown);
  EXPECT_FALSE(bitAppBusy);
}

// Settings set before the first dia() decide the loaded check boxes; the unload then stores 1 for
// the untouched fullscreen box and 0 for the cleared loop.
TEST_F(SlideshowTest, TheStoredChoicesComeBackAtTheNextLoad) {
  Settings.DiaRunFull = QStringLiteral("1");
  Settings.DiaRunLoop = QStringLiteral("1");
  EXPECT_TRUE(dia()->chkFS()->isChecked());
  EXPECT_TRUE(dia()->chkLoop()->isChecked());
  dia()->chkLoop()->setChecked(false);
  FormRegistry::instance().unload(QStringLiteral("frmShowDia"));
  EXPECT_EQ(Settings.DiaRunFull, QStringLiteral("1"));
  EXPECT_EQ(Settings.DiaRunLoop, QStringLiteral("0"));
}
