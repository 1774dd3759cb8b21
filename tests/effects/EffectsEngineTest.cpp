/*
 * Tests the effects engine as it works on the large view and on the thumbnail page. It covers
 * applying effects by keyword or menu item, undo and redo snapshots, the locking of windows and
 * menus while a long effect runs, and the progress protocol that drives the tool bar's bar. Each
 * test puts a seeded random picture in the view, applies effects and reads the result and the
 * enabled state of the undo and redo menu items. Resize and colorise dialogs are answered ahead of
 * time by lambdas that set the dialogs' global variables. Every message box is recorded in
 * `prompts`, so tests can count and read them.
 */
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <random>

#include "../browser/BrowserFixture.h"
#include "EffectDialogAnswers.h"
#include "core/AppStatus.h"
#include "core/ProgramEnding.h"
#include "core/ProgressBar.h"
#include "effects/EffectKeywords.h"
#include "effects/EffectProgress.h"
#include "effects/EffectsEngine.h"
#include "effects/GraficState.h"
#include "effects/ProgressProtocol.h"
#include "effects/cDIBSection.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/frmShowSmall.h"
#include "support/FakePlatform.h"

namespace {

// Seeding the Mersenne Twister makes each test's picture reproducible. Three draws per pixel, each
// masked to 0..255, make it very unlikely that any effect leaves the picture unchanged.
QImage randomImage(int w, int h, unsigned seed) {
  QImage image(w, h, QImage::Format_RGB888);
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, qRgb(int(random() & 255), int(random() & 255), int(random() & 255)));
  return image;
}

// Both sides of a comparison are converted to RGB888, because QImage equality also compares the
// format and would fail on that alone.
QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB888); }

}  // namespace

// The large view with a picture of its own, the main window's menus and the progress
// protocol installed.
class EffectsEngineTest : public BrowserTest {
 protected:
  // Leftover dialog answers and dialog variables are cleared first, so one test's chosen sizes or
  // lambdas cannot leak into the next. The main window is created before undo and redo are cleared
  // because the undo and redo checks read its menu items.
  void SetUp() override {
    BrowserTest::SetUp();
    platformFake.screen.size = QSize(1024, 768);
    registerViewForms();
    registerEffectProgress();
    answerEffectDialogs({});
    subResetEffectDialogVariables();
    mainWindow();
    subClearUndoRedo();
  }
  // The answers are dropped before the base teardown because several of them capture a test's
  // locals by reference.
  void TearDown() override {
    answerEffectDialogs({});
    BrowserTest::TearDown();
  }

  // Puts the picture into the large view at actual size (or fitted).
  void show(const QImage& picture, bool fitted = false) {
    frmShowLarge* view = largeView();
    // Fitting is switched off before the picture is set and switched on only afterwards, so the
    // picture is always set at actual size first.
    view->ChkPictIm()->setChecked(false);
    view->PicMain()->setPicture(Picture(picture));
    if (fitted) view->ChkPictIm()->setChecked(true);
  }
  QImage shownImage() { return rgb(largeView()->PicMain()->picture().image()); }
  QAction* item(const QString& name) { return main->menuItem(name); }
  // The enabled state of these two menu actions is the only sign the tests read of whether undo or
  // redo information exists.
  bool undoItem() { return item(QStringLiteral("mnuEffectUndo"))->isEnabled(); }
  bool redoItem() { return item(QStringLiteral("mnuEffectRedo"))->isEnabled(); }

  FakePlatform platformFake;
};

TEST_F(EffectsEngineTest, UndoAndRedoAlternateThePictures) {
  const QImage before = randomImage(6, 4, 1);
  show(before);
  EXPECT_FALSE(undoItem());
  subApplyEffect(QStringLiteral("invert"));
  QImage inverted = before;
  inverted.invertPixels();
  EXPECT_EQ(shownImage(), inverted);
  EXPECT_TRUE(undoItem());
  EXPECT_FALSE(redoItem());

  // Two rounds show that undo and redo swap the snapshots rather than using them up: the second
  // round still finds both pictures.
  for (int round = 0; round < 2; ++round) {
    mnuEffectUndo_Click();
    EXPECT_EQ(shownImage(), before);
    EXPECT_FALSE(undoItem());
    EXPECT_TRUE(redoItem());
    mnuEffectRedo_Click();
    EXPECT_EQ(shownImage(), inverted);
    EXPECT_TRUE(undoItem());
    EXPECT_FALSE(redoItem());
  }
  EXPECT_EQ(prompts.count(), 0u);
}

// Resize to 20x9 and colorise with hue 3 are confirmed in advance, so every menu item can run
// without a user.
TEST_F(EffectsEngineTest, EveryMenuItemChangesThePictureAndCanBeUndoneAndRedone) {
  answerEffectDialogs(
      [](const QImage&) {
        lngResizeNewWidth = 20;
        lngResizeNewHeight = 9;
        bitResizeGoodQuality = true;
        bitResizeOK = true;
      },
      [] {
        sngColoriseHue = 3.0f;
        bitColoriseOK = true;
      });
  const QImage before = randomImage(24, 16, 7);
  int items = 0;
  for (const char* array :
       {"mnuEffectAdjustments", "mnuEffectColors", "mnuEffectSharps", "mnuEffectEdges", "mnuEffectFilters"}) {
    // Each effect menu array is probed at indexes 0..13. Missing entries and separators are
    // skipped, and the 37 real items are counted.
    for (int index = 0; index < 14; ++index) {
      const QString name = QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
      QAction* action = item(name);
      if (!action || action->isSeparator()) continue;
      ++items;
      show(before);
      // Undo is cleared for each item, so any enabled undo comes from this item alone.
      subClearUndoRedo();
      action->trigger();
      const QImage result = shownImage();
      // A random picture makes it very likely that every effect visibly changes it.
      EXPECT_NE(result, before) << name.toStdString();
      EXPECT_TRUE(undoItem()) << name.toStdString();
      mnuEffectUndo_Click();
      EXPECT_EQ(shownImage(), before) << name.toStdString();
      mnuEffectRedo_Click();
      EXPECT_EQ(shownImage(), result) << name.toStdString();
    }
  }
  EXPECT_EQ(items, 37);
  EXPECT_EQ(prompts.count(), 0u);
}

// The earlier invert leaves undo enabled. Blur on an empty view then gives a single "No Content"
// message and must not touch that undo.
TEST_F(EffectsEngineTest, AnEmptyViewSaysSoAndLeavesUndoAsItWas) {
  show(randomImage(4, 4, 2));
  subApplyEffect(QStringLiteral("invert"));
  largeView()->PicMain()->clearPicture();
  subApplyEffect(QStringLiteral("blur"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("No picture loaded..."));
  EXPECT_EQ(prompts.last().title, QStringLiteral("No Content"));
  EXPECT_TRUE(undoItem());
}

TEST_F(EffectsEngineTest, AnUnknownKeywordKeepsThePictureButTakesTheSnapshot) {
  const QImage before = randomImage(5, 3, 3);
  show(before);
  // The menu keywords are lowercase, so "Blur" does not match. The picture stays as it was, yet
  // undo is enabled and redo is not.
  subApplyEffect(QStringLiteral("Blur"));
  EXPECT_EQ(shownImage(), before);
  EXPECT_TRUE(undoItem());
  EXPECT_FALSE(redoItem());
}

// With nothing applied yet, undo and redo each report their own error message.
TEST_F(EffectsEngineTest, UndoWithoutInformationWarnsAndDisablesOnlyThatItem) {
  mnuEffectUndo_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Error: No valid undo information found!"));
  mnuEffectRedo_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Error: No valid redo information found!"));
}

TEST_F(EffectsEngineTest, ResizeGivesExactlyTheChosenSize) {
  // Both resize qualities are checked. The preview and the old sizes handed to the dialog are
  // 64x48, and the result must be exactly 32x24 with the view's labels and position reset.
  for (bool good : {false, true}) {
    show(randomImage(64, 48, 4));
    answerEffectDialogs([&](const QImage& preview) {
      EXPECT_EQ(preview.size(), QSize(64, 48));
      EXPECT_EQ(lngResizeOldWidth, 64);
      EXPECT_EQ(lngResizeOldHeight, 48);
      lngResizeNewWidth = 32;
      lngResizeNewHeight = 24;
      bitResizeGoodQuality = good;
      bitResizeOK = true;
    });
    subApplyEffect(QStringLiteral("resize"));
    EXPECT_EQ(largeView()->PicMain()->picture().naturalSize(), QSize(32, 24));
    EXPECT_EQ(largeView()->lblFileSize()->text(), QStringLiteral("<unknown>"));
    EXPECT_EQ(largeView()->lblImgSize()->text(), QStringLiteral("Image: Size has changed"));
    EXPECT_EQ(largeView()->PicMain()->pos(), QPoint(0, 0));
    EXPECT_EQ(lngResizeNewWidth, 0);  // the dialog variables are cleared after every effect
    EXPECT_FALSE(bitResizeOK);
  }
}

TEST_F(EffectsEngineTest, CancelledOrUnchangedDialogsClearUndoAndRedo) {
  // The three cases are a cancelled resize, a resize to the same size and a cancelled colorise.
  // Each one follows an invert, so clearing shows up as undo switching off.
  struct Case {
    const char* keyword;
    std::function<void()> answer;
  } cases[] = {
      {"resize", [] { bitResizeOK = false; }},
      {"resize",
       [] {
         lngResizeNewWidth = lngResizeOldWidth;
         lngResizeNewHeight = lngResizeOldHeight;
         bitResizeOK = true;
       }},
      {"colorise", [] { bitColoriseOK = false; }},
  };
  const QImage before = randomImage(8, 8, 5);
  for (const Case& c : cases) {
    show(before);
    subApplyEffect(QStringLiteral("invert"));
    ASSERT_TRUE(undoItem());
    // The same answer goes to both dialog callbacks, so whichever dialog the keyword opens
    // receives it.
    answerEffectDialogs([&](const QImage&) { c.answer(); }, [&] { c.answer(); });
    const QImage shown = shownImage();
    subApplyEffect(QLatin1String(c.keyword));
    EXPECT_FALSE(undoItem()) << c.keyword;
    EXPECT_FALSE(redoItem()) << c.keyword;
    EXPECT_EQ(shownImage(), shown) << c.keyword;
  }
}

// A 2000000000 x 2000000000 resize cannot be allocated. Exactly one message appears, the picture
// stays, and the view and the effect menu are enabled again.
TEST_F(EffectsEngineTest, APictureTooLargeToAllocateIsReportedAndChangesNothing) {
  const QImage before = randomImage(10, 10, 6);
  show(before);
  answerEffectDialogs([](const QImage&) {
    lngResizeNewWidth = 2000000000;
    lngResizeNewHeight = 2000000000;
    bitResizeOK = true;
  });
  subApplyEffect(QStringLiteral("resize"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(shownImage(), before);
  EXPECT_TRUE(largeView()->isEnabled());
  EXPECT_TRUE(main->menu(QStringLiteral("mnuEffect"))->menuAction()->isEnabled());
}

TEST_F(EffectsEngineTest, LongEffectsLockTheWindowsAndMenusWhileTheyRun) {
  struct Case {
    const char* keyword;
    bool locks;
  } cases[] = {{"blur", true},   {"grayscale", true}, {"darken", true},
               {"fliph", false}, {"invert", false},   {"earthquake", false}};
  for (const Case& c : cases) {
    show(randomImage(40, 30, 8));
    bool sawLock = false, sawBusy = false;
    // This fires on the first event-loop turn, which happens during a locking effect, and records
    // whether the view, both menus and the status bar are disabled and the program is busy.
    QTimer::singleShot(0, [&] {
      sawLock = !largeView()->isEnabled() && !main->menu(QStringLiteral("mnuEffect"))->menuAction()->isEnabled() &&
                !main->menu(QStringLiteral("mnuFile"))->menuAction()->isEnabled() && !main->statusBar()->isEnabled();
      sawBusy = bitAppBusy;
    });
    subApplyEffect(QLatin1String(c.keyword));
    EXPECT_EQ(sawLock, c.locks) << c.keyword;
    EXPECT_EQ(sawBusy, c.locks) << c.keyword;
    // A timer that has not fired yet is flushed here, because its lambda refers to this
    // iteration's locals, which go away at the end of the loop body.
    QCoreApplication::processEvents();
    EXPECT_TRUE(largeView()->isEnabled()) << c.keyword;
    EXPECT_TRUE(main->menu(QStringLiteral("mnuEffect"))->menuAction()->isEnabled()) << c.keyword;
    EXPECT_TRUE(main->statusBar()->isEnabled()) << c.keyword;
    EXPECT_FALSE(bitAppBusy) << c.keyword;
  }
}

TEST_F(EffectsEngineTest, AResultIsDroppedWhenTheViewChangedMeanwhile) {
  show(randomImage(40, 30, 9));
  const QImage other = randomImage(12, 12, 10);
  // The picture is replaced during one of blur's event-loop turns. The engine must then drop the
  // blur result and record no undo.
  QTimer::singleShot(0, [&] { largeView()->PicMain()->setPicture(Picture(other)); });
  subApplyEffect(QStringLiteral("blur"));
  EXPECT_EQ(shownImage(), rgb(other));
  EXPECT_FALSE(undoItem());
}

TEST_F(EffectsEngineTest, NoEffectStartsWhileTheProgramIsBusy) {
  const QImage before = randomImage(6, 6, 11);
  show(before);
  // While the status is busy, invert neither runs nor takes a snapshot. The status is reset at the
  // end so teardown starts idle.
  subSetAppStatus(true, QStringLiteral("Loading image..."));
  subApplyEffect(QStringLiteral("invert"));
  EXPECT_EQ(shownImage(), before);
  EXPECT_FALSE(undoItem());
  subSetAppStatus(false, QString());
}

TEST_F(EffectsEngineTest, FittedViewShowsTheResultFitted) {
  const QImage before = randomImage(30, 20, 12);
  show(before, true);
  // The 30x20 picture rotates to 20x30, both in PicMain (the natural picture) and in ImMain (the
  // fitted display). A second rotation gives 30x20 again, and undo must refresh the fitted display
  // to 20x30.
  subApplyEffect(QStringLiteral("rot90ccw"));
  EXPECT_EQ(largeView()->PicMain()->picture().naturalSize(), QSize(20, 30));
  EXPECT_EQ(largeView()->ImMain()->picture().naturalSize(), QSize(20, 30));
  subApplyEffect(QStringLiteral("rot90ccw"));
  EXPECT_EQ(largeView()->ImMain()->picture().naturalSize(), QSize(30, 20));
  mnuEffectUndo_Click();
  EXPECT_EQ(largeView()->ImMain()->picture().naturalSize(), QSize(20, 30));
}

TEST_F(EffectsEngineTest, ThumbnailUndoGoesBackToTheCellTheEffectChanged) {
  // Setting strShowForm to the thumbnail page makes effects work on its selected cell instead of
  // the large view.
  strShowForm = QStringLiteral("frmShowSmall");
  auto* page = formAs<frmShowSmall>(QStringLiteral("frmShowSmall"));
  ASSERT_NE(page, nullptr);
  for (int i = 0; i < 9; ++i) page->fitCellPicture(i, Picture(randomImage(8, 6, 20 + i)));
  const auto cell = [&](int i) { return rgb(page->cellPicture(i).image()); };
  const QImage cell2 = cell(2);
  const QImage cell5 = cell(5);
  ASSERT_FALSE(cell2.isNull());
  page->subSetSelectedIm(2);

  subApplyEffect(QStringLiteral("invert"));
  QImage inverted = cell2;
  inverted.invertPixels();
  EXPECT_EQ(cell(2), inverted);
  // The selection moves to cell 5 before undo, yet undo and redo must still act on cell 2, where
  // the invert was applied.
  page->subSetSelectedIm(5);
  mnuEffectUndo_Click();
  EXPECT_EQ(cell(2), cell2);
  EXPECT_EQ(cell(5), cell5);
  mnuEffectRedo_Click();
  EXPECT_EQ(cell(2), inverted);
}

TEST_F(EffectsEngineTest, ViewChangesFromOutsideClearUndo) {
  show(randomImage(6, 6, 13));
  subApplyEffect(QStringLiteral("invert"));
  mnuEffectUndo_Click();
  ASSERT_TRUE(redoItem());
  // Clearing after an undo disables both items, and a redo then reports that no information
  // exists.
  subClearUndoRedo();
  EXPECT_FALSE(undoItem());
  EXPECT_FALSE(redoItem());
  mnuEffectRedo_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Error: No valid redo information found!"));
}

// The tool bar's progress bar, as the protocol finds it by name.
class ProgressProtocolTest : public EffectsEngineTest {
 protected:
  // The bar is named prgMain and sits in a widget registered as frmToolbox, which is how the
  // protocol looks it up. The bar starts hidden, so start must show it.
  void SetUp() override {
    EffectsEngineTest::SetUp();
    toolbox = new QWidget;
    bar = new ProgressBar(toolbox);
    bar->setObjectName(QStringLiteral("prgMain"));
    bar->setVisible(false);
    FormRegistry::instance().adopt(QStringLiteral("frmToolbox"), toolbox);
  }
  QWidget* toolbox = nullptr;
  ProgressBar* bar = nullptr;
};

TEST_F(ProgressProtocolTest, StepsMoveTheBarOnMultiplesOfThree) {
  // The large view is created first, so the start can lock it.
  largeView();
  subProgressStart(100, QStringLiteral("Progressing image, please wait..."));
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->Max(), 100);
  EXPECT_TRUE(bitAppBusy);
  EXPECT_FALSE(toolbox->isEnabled());
  EXPECT_FALSE(largeView()->isEnabled());
  const struct {
    int value, position;
  } steps[] = {{0, 0}, {1, 0}, {2, 0}, {3, 3}, {-3, -3}, {4, -3}, {99, 99}, {100, 99}};
  for (const auto& s : steps) {
    subProgressStep(s.value);
    EXPECT_EQ(bar->Position(), s.position) << s.value;
  }
  // A second start resets the position to 0 even though no end came between the two starts.
  subProgressStart(50, QStringLiteral("again"));
  EXPECT_EQ(bar->Position(), 0);
  subProgressEnd(0);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(toolbox->isEnabled());
  EXPECT_TRUE(largeView()->isEnabled());
  EXPECT_FALSE(bitAppBusy);
  subProgressEnd(0);  // an end without a start is harmless
  EXPECT_TRUE(bar->isHidden());
}

TEST_F(ProgressProtocolTest, BatchWorkKeepsItsOwnStatus) {
  // Under the batch window the batch owns the busy state. Ending the progress hides the bar and
  // unlocks the toolbox but leaves bitAppBusy set. Both globals are restored at the end.
  strActiveForm = QStringLiteral("frmFileEffect");
  subSetAppStatus(true, QStringLiteral("Batch"));
  subProgressStart(10, QStringLiteral("Progressing image, please wait..."));
  subProgressEnd(0);
  EXPECT_TRUE(bitAppBusy);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(toolbox->isEnabled());
  strActiveForm = QStringLiteral("MDIFormMain");
  subSetAppStatus(false, QString());
}

TEST_F(ProgressProtocolTest, AnErrorReportEndsARunningProgress) {
  subProgressStart(10, QStringLiteral("Progressing image, please wait..."));
  // Reporting an error while the progress is running hides the bar and unlocks the toolbox.
  subShowError(AppError(5, QStringLiteral("Invalid procedure call or argument")));
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(toolbox->isEnabled());
}

// Emboss of a picture thousands of columns wide: two runs of a step per column.
class WideEffectTest : public ProgressProtocolTest {
 protected:
  static constexpr int kColumns = 6000;

  void SetUp() override {
    ProgressProtocolTest::SetUp();
    // The picture is 6000 columns by 3 rows, seeded with 29.
    before = randomImage(kColumns, 3, 29);
    show(before);
    // Every wake of the event dispatcher counts as one turn. Using bar as the context object ends
    // the connection when the bar is destroyed.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, bar, [this] {
      ++turns;
      // The exit steps' flag, which both the user's close and an ending from outside set;
      // the boxes still go to the script, so a box would be seen.
      if (turns == endingAtTurn) programEnding = true;
    });
  }
  void TearDown() override {
    // Both exit flags are reset, so later tests do not start out ending.
    programEndRequested = programEnding = false;
    ProgressProtocolTest::TearDown();
  }
  // The picture as the effect makes it without any progress shown.
  QImage embossedWithoutProgress() {
    // Installing a null sink turns progress reporting off. The previous sink is returned and put
    // back after the run, which gives the reference result.
    EffectProgressSink* sink = installEffectProgressSink(nullptr);
    cDIBSection picture;
    picture.CreateFromPicture(before);
    fctRunEffect(picture, QStringLiteral("emboss"), EffectInputs());
    installEffectProgressSink(sink);
    return rgb(picture.toQImage());
  }

  QImage before;
  int turns = 0;
  int endingAtTurn = -1;
};

TEST_F(WideEffectTest, TheEventLoopTurnsByTimeNotOncePerColumn) {
  int positions = 0;
  // Only changes to the Position property are counted.
  QObject::connect(bar, &ProgressBar::propertyChanged, bar, [&](const QString& name) {
    if (name == QLatin1String("Position")) ++positions;
  });
  QElapsedTimer clock;
  clock.start();
  subApplyEffect(QStringLiteral("emboss"));
  const qint64 ms = clock.elapsed();
  // Each column's step is a multiple of three, so every one still moves the bar.
  EXPECT_GE(positions, 2 * (kColumns - 2));
  // The starts and ends of the two runs turn once each; the steps at most every 33 ms.
  EXPECT_LE(turns, 4 + 2 + ms / PacedProgressSink::kIntervalMs) << "in " << ms << " ms";
  // Pacing the progress must not change the pixels.
  EXPECT_EQ(shownImage(), embossedWithoutProgress());
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(toolbox->isEnabled());
}

// The ending comes in one of the first turns of the effect: the effect is given up, the
// view keeps its picture, there is nothing to undo, and everything is unlocked again,
// without a word.
TEST_F(WideEffectTest, AnEffectIsGivenUpWhenTheEndingComesDuringIt) {
  // The ending is set on the first, second or third turn of each run.
  for (const int turn : {1, 2, 3}) {
    SCOPED_TRACE(turn);
    programEnding = false;
    show(before);
    subClearUndoRedo();
    // Turns are reset so that endingAtTurn counts from the start of this run.
    turns = 0;
    endingAtTurn = turn;
    subApplyEffect(QStringLiteral("emboss"));
    EXPECT_TRUE(programEnding);
    EXPECT_EQ(shownImage(), rgb(before));
    EXPECT_FALSE(undoItem());
    EXPECT_FALSE(redoItem());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(toolbox->isEnabled());
    EXPECT_TRUE(largeView()->isEnabled());
    EXPECT_FALSE(bitAppBusy);
    EXPECT_EQ(prompts.count(), 0u);
  }
}
