/*
 * Exercises the thumbnail page, a grid of nine cells that each hold a picture, an index label, a
 * size label and a titled frame, as it follows clicks in the browser's file list. A list click
 * reloads the page from the clicked entry and walks forward cell by cell. Tests check where that
 * walk stops (at the list end or at a damaged file), which prompts it raises and in what order,
 * and that presses or list clicks arriving during its yield to the event loop wait for it. Cell
 * presses, paging, paste, copy and clear are driven directly or through synthetic mouse events,
 * and the browser's selection and shared globals such as varSmallStart, intSelectedIm and
 * bitAppBusy are read back.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

#include "../browser/BrowserFixture.h"
#include "core/PathText.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureWindows.h"
#include "pictures/frmClipboard.h"
#include "pictures/frmShowSmall.h"
#include "support/FakePlatform.h"

// The thumbnail page as the current view beside the browser.
class ThumbnailPageTest : public BrowserTest {
 protected:
  // SmallBox is set before any page loads; the clipboard is emptied so the paste and autocopy
  // tests start with nothing on it.
  void SetUp() override {
    BrowserTest::SetUp();
    platformFake.screen.size = QSize(1024, 768);
    registerPictureForms();
    strShowForm = QStringLiteral("frmShowSmall");
    SmallBox = {1815, 1380};
    QApplication::clipboard()->clear();
  }
  void TearDown() override {
    // mnuWindowCLOSEPWINS_Click runs before the page unloads, and sendPostedEvents then destroys
    // any widgets queued with deleteLater so none outlive the test.
    mnuWindowCLOSEPWINS_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormRegistry::instance().unload(QStringLiteral("frmShowSmall"));
    BrowserTest::TearDown();
  }

  frmShowSmall* page() { return formAs<frmShowSmall>(QStringLiteral("frmShowSmall")); }
  // Files "f01.jpg" ... in list order.
  void numberedFiles(int count) {
    // Two-digit padding keeps f10 after f09 in the list; each picture is 40 x 30 pixels, which the
    // autocopy test reads back from the clipboard.
    for (int i = 1; i <= count; ++i) writeJpeg(QStringLiteral("f%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 40, 30);
    page();
    browser();
  }
  QString numbered(int i) const { return QStringLiteral("f%1.jpg").arg(i, 2, 10, QLatin1Char('0')); }
  QStringList indexLabels() {
    QStringList labels;
    for (int i = 0; i < frmShowSmall::kCells; ++i) labels << page()->lblIndex(i)->text();
    return labels;
  }
  // A cell counts as empty only when it has no picture and its index label, size label, frame
  // title and tooltip are all blank.
  bool emptyCell(int i) {
    return !page()->Images(i)->hasPicture() && page()->lblIndex(i)->text().isEmpty() &&
           page()->lblFileSize(i)->text().isEmpty() && page()->Frame(i)->title().isEmpty() &&
           page()->Images(i)->toolTip().isEmpty();
  }
  void pressCell(int i, Qt::MouseButton button = Qt::LeftButton) {
    // Sends the press synchronously at (5, 5) inside the cell, so its handler has run by the time
    // pressCell returns.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), page()->Images(i)->mapToGlobal(QPointF(5, 5)), button,
                      button, {});
    QApplication::sendEvent(page()->Images(i), &press);
  }

  FakePlatform platformFake;
};

// Clicking the 3rd of five fills cells 0 to 2 with entries 3, 4 and 5, the last marked /End; Next
// is off at the list end and Prev is on because entries lie before the start.
TEST_F(ThumbnailPageTest, APageStartsAtTheClickedEntryAndEndsWithTheList) {
  numberedFiles(5);
  click(numbered(3));
  EXPECT_EQ(indexLabels(), (QStringList{"3", "4", "5/End", "", "", "", "", "", ""}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(page()->Images(i)->hasPicture());
    EXPECT_EQ(page()->Images(i)->toolTip(), numbered(3 + i));
    EXPECT_EQ(page()->Frame(i)->title(), numbered(3 + i));
    EXPECT_TRUE(page()->lblFileSize(i)->text().endsWith(QStringLiteral(" KB")));
  }
  for (int i = 3; i < 9; ++i) EXPECT_TRUE(emptyCell(i)) << i;
  EXPECT_TRUE(page()->cmdPrev()->isEnabled());
  EXPECT_FALSE(page()->cmdNext()->isEnabled());
  EXPECT_TRUE(page()->isFramed(0));
  // The folder label passes strSelFolder through fctShortenText with 30 and appends the file
  // count.
  EXPECT_EQ(page()->lblFolder()->text(),
            QStringLiteral("Folder : ") + fctShortenText(strSelFolder, 30) + QStringLiteral("  (5 Files)"));
  EXPECT_FALSE(bitAppBusy);
  EXPECT_EQ(prompts.count(), 0u);
}

// With twenty files the pages are 1-9, then 10-18; then only two entries remain, so the page
// shifts back to the last nine, 12-20, and varSmallStart holds the zero-based start 11.
TEST_F(ThumbnailPageTest, NextAndPreviousPageByNine) {
  numberedFiles(20);
  click(numbered(1));
  EXPECT_EQ(indexLabels(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  page()->cmdNext_Click();
  EXPECT_EQ(indexLabels(), (QStringList{"10", "11", "12", "13", "14", "15", "16", "17", "18"}));
  EXPECT_TRUE(page()->cmdNext()->isEnabled());
  page()->cmdNext_Click();
  EXPECT_EQ(indexLabels(), (QStringList{"12", "13", "14", "15", "16", "17", "18", "19", "20/End"}));
  EXPECT_FALSE(page()->cmdNext()->isEnabled());
  EXPECT_EQ(varSmallStart, 11);
  // Paging never moves the browser's own selection.
  EXPECT_EQ(list()->fileName(), numbered(1));

  // Clicking 15 starts a page there; Prev goes nine back to entry 6, and a further Prev is held at
  // entry 1, after which Prev is disabled.
  click(numbered(15));
  page()->cmdPrev_Click();
  EXPECT_EQ(page()->lblIndex(0)->text(), QStringLiteral("6"));
  page()->cmdPrev_Click();
  EXPECT_EQ(page()->lblIndex(0)->text(), QStringLiteral("1"));
  EXPECT_FALSE(page()->cmdPrev()->isEnabled());
}

// With 26 files the third page has exactly eight entries left; they fill eight cells and the ninth
// stays empty instead of shifting back as it does with fewer.
TEST_F(ThumbnailPageTest, ExactlyEightLeftFillEightCells) {
  numberedFiles(26);
  click(numbered(1));
  page()->cmdNext_Click();
  page()->cmdNext_Click();
  EXPECT_EQ(indexLabels(), (QStringList{"19", "20", "21", "22", "23", "24", "25", "26/End", ""}));
  EXPECT_TRUE(emptyCell(8));
}

TEST_F(ThumbnailPageTest, ADamagedPictureEndsThePageAndIsReportedOnce) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "e.jpg", "f.jpg"}) writeJpeg(QString::fromLatin1(name));
  // d.jpg holds bytes that are not a picture: a, b and c are shown, d ends the walk so e and f
  // never get a cell, and one warning box is raised.
  writeBytes(QStringLiteral("d.jpg"), QByteArray("\xFF\xD8\xFF\xE0 no picture follows", 22));
  page();
  browser();
  click(QStringLiteral("a.jpg"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(page()->Images(i)->hasPicture()) << i;
  for (int i = 3; i < 9; ++i) EXPECT_TRUE(emptyCell(i)) << i;
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);  // the error box
  EXPECT_FALSE(bitAppBusy);
}

TEST_F(ThumbnailPageTest, EntriesThatAreNotShownStillGetTheirLabels) {
  // WarnSize 1 makes the 2048-byte big.jpg ask before it loads, and the Cancel answer skips it;
  // all four entries still get index labels and titles, but only a.jpg gets a picture.
  Settings.WarnSize = QStringLiteral("1");
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpegOfSize(QStringLiteral("big.jpg"), 2048);
  writeBytes(QStringLiteral("c.gif"), QByteArray("not a picture at all"));
  writeBytes(QStringLiteral("d.jpg1"), QByteArray("sealed"));
  page();
  browser();
  prompts.answer(PromptAnswer::Cancel);
  click(QStringLiteral("a.jpg"));
  EXPECT_EQ(indexLabels(), (QStringList{"1", "2", "3", "4/End", "", "", "", "", ""}));
  EXPECT_TRUE(page()->Images(0)->hasPicture());
  for (int i = 1; i < 4; ++i) {
    EXPECT_FALSE(page()->Images(i)->hasPicture()) << i;
    EXPECT_FALSE(page()->Frame(i)->title().isEmpty()) << i;
  }
  // The size question with its spacing, then the header check's own message; the
  // encrypted name passes silently.
  ASSERT_EQ(prompts.count(), 2u);
  // 2048 bytes show as 2 KB against the 1 KB limit taken from WarnSize.
  EXPECT_EQ(prompts.shown()[0].text,
            QStringLiteral("WARNING:  File:     big.jpg\n                    Size:   2 KB, (1KB)\n\n"
                           "Loading may take a longer time."));
  EXPECT_EQ(prompts.shown()[0].buttons, PromptButtons::OkCancel);
  EXPECT_EQ(prompts.shown()[0].icon, PromptIcon::Warning);
}

// Pressing cell 2 moves the frame there and makes the browser select f03 without reloading the
// page.
TEST_F(ThumbnailPageTest, ACellClickLetsTheBrowserFollowTheSameFileOnly) {
  numberedFiles(4);
  click(numbered(1));
  pressCell(2);
  EXPECT_TRUE(page()->isFramed(2));
  EXPECT_FALSE(page()->isFramed(0));
  EXPECT_EQ(list()->fileName(), numbered(3));
  EXPECT_EQ(list()->selectedCount(), 1);
  EXPECT_EQ(strSelFileName, numbered(3));
  // The page did not reload for it.
  EXPECT_EQ(page()->lblIndex(0)->text(), QStringLiteral("1"));

  // A file added in front since the page was loaded: the cell's place names another file.
  writeJpeg(QStringLiteral("f00.jpg"));
  // After f00 is added and the list refreshed, cell 1 still shows f02 while list place 2 is now
  // f01, so the press selects nothing.
  subRefreshFileList(QStringLiteral("refresh"));
  pressCell(1);
  EXPECT_EQ(list()->selectedCount(), 0);

  // An empty cell only takes the frame.
  pressCell(7);
  EXPECT_TRUE(page()->isFramed(7));
  // Set to -1 first, so the check proves GetSelectedIm wrote the framed cell's number.
  intSelectedIm = -1;
  page()->GetSelectedIm();
  EXPECT_EQ(intSelectedIm, 7);
}

TEST_F(ThumbnailPageTest, APressDuringTheLoadDoesNotMoveWhereThePicturesGo) {
  numberedFiles(3);
  // Delivered during the page's one yield to the event loop.
  QMouseEvent* press =
      new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
  // The press is posted before the click and delivered only during the load's yield; the pictures
  // still go to cells 0-2 and the frame stays on cell 0.
  QCoreApplication::postEvent(page()->Images(2), press);
  click(numbered(1));
  EXPECT_EQ(indexLabels(), (QStringList{"1", "2", "3/End", "", "", "", "", "", ""}));
  EXPECT_TRUE(page()->isFramed(0));
}

// Arrow keys held in the file list: the next click arrives while the page it started still
// loads. It waits for that page, so the page ends on the list's own selection.
TEST_F(ThumbnailPageTest, AListClickDuringTheLoadWaitsForIt) {
  numberedFiles(20);
  int delivered = 0;
  // Queued so the nested click on f12 runs during the f01 page's yield; delivered being 1 shows it
  // ran inside the outer click.
  QMetaObject::invokeMethod(
      qApp,
      [&] {
        ++delivered;
        click(numbered(12));
      },
      Qt::QueuedConnection);
  click(numbered(1));
  ASSERT_EQ(delivered, 1);
  // The later click wins once the first load is done: start 11, cells 12-20 each with its own
  // picture and tooltip, and the browser and strSelFileName on f12.
  EXPECT_EQ(indexLabels(), (QStringList{"12", "13", "14", "15", "16", "17", "18", "19", "20/End"}));
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(page()->Images(i)->toolTip(), numbered(12 + i)) << i;
    EXPECT_TRUE(page()->Images(i)->hasPicture()) << i;
  }
  EXPECT_EQ(list()->fileName(), numbered(12));
  EXPECT_EQ(strSelFileName, numbered(12));
  EXPECT_EQ(varSmallStart, 11);
  EXPECT_TRUE(page()->cmdPrev()->isEnabled());
  EXPECT_FALSE(page()->cmdNext()->isEnabled());
  EXPECT_FALSE(bitAppBusy);
  EXPECT_EQ(prompts.count(), 0u);
}

// Each question comes when its file's turn comes, with the cells before it already filled;
// a file that cannot be read ends the walk, and nothing is asked about the files after it.
TEST_F(ThumbnailPageTest, TheWalkAsksFileByFileAndStopsAtADamagedOne) {
  // Wraps the captured prompt service: for each message it counts the cells already holding a
  // picture, then passes the prompt on, so answers and records stay with prompts.
  struct Watching final : PromptService {
    Watching(frmShowSmall* page, PromptService* next) : page(page), next(next) {}
    PromptAnswer message(const MessagePrompt& prompt) override {
      int filled = 0;
      for (int i = 0; i < frmShowSmall::kCells; ++i) filled += page->Images(i)->hasPicture() ? 1 : 0;
      filledAtEachPrompt.push_back(filled);
      return next->message(prompt);
    }
    std::optional<QString> input(const InputPrompt& prompt) override { return next->input(prompt); }
    QStringList files(const FilePrompt& prompt) override { return next->files(prompt); }
    QString folder(const FolderPrompt& prompt) override { return next->folder(prompt); }
    frmShowSmall* page;
    PromptService* next;
    std::vector<int> filledAtEachPrompt;
  };
  Settings.WarnSize = QStringLiteral("1");
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpegOfSize(QStringLiteral("b.jpg"), 2048);
  writeBytes(QStringLiteral("c.jpg"), QByteArray("\xFF\xD8\xFF\xE0 no picture follows", 22));
  writeJpegOfSize(QStringLiteral("d.jpg"), 2048);
  writeBytes(QStringLiteral("e.gif"), QByteArray("not a picture at all"));
  page();
  browser();
  Watching watching(page(), &prompts);
  // The service in place before is kept and put back once the walk is done.
  PromptService* before = installPromptService(&watching);
  // Ok answers the size question about b.jpg, so b loads and the walk goes on to c.
  prompts.answer(PromptAnswer::Ok);
  click(QStringLiteral("a.jpg"));
  installPromptService(before);

  // The question about b.jpg with a.jpg shown, then the one failure; none about d.jpg or e.gif.
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.shown()[0].buttons, PromptButtons::OkCancel);
  EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("b.jpg")));
  EXPECT_EQ(prompts.shown()[1].buttons, PromptButtons::Ok);
  // One cell is filled (a) at the question about b and two (a and b) when c fails; d and e are
  // never reached and get no labels.
  EXPECT_EQ(watching.filledAtEachPrompt, (std::vector<int>{1, 2}));
  EXPECT_EQ(indexLabels(), (QStringList{"1", "2", "", "", "", "", "", "", ""}));
  for (int i = 2; i < 9; ++i) EXPECT_TRUE(emptyCell(i)) << i;
  EXPECT_FALSE(bitAppBusy);
}

TEST_F(ThumbnailPageTest, AutocopyTickedInTheOpenViewerCopiesTheClickedCell) {
  numberedFiles(3);
  click(numbered(1));
  // CbAutoCopy is 0, so only the viewer's ticked box makes the press copy cell 1's 40 x 30
  // picture; once it is unticked, the next press leaves the clipboard empty.
  Settings.CbAutoCopy = QStringLiteral("0");
  auto* viewer = formAs<frmClipboard>(QStringLiteral("frmClipboard"));
  ASSERT_NE(viewer, nullptr);
  viewer->chkAutoCopy()->setChecked(true);
  QApplication::clipboard()->clear();
  pressCell(1);
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(40, 30));

  viewer->chkAutoCopy()->setChecked(false);
  QApplication::clipboard()->clear();
  pressCell(2);
  EXPECT_TRUE(QApplication::clipboard()->image().isNull());
}

TEST_F(ThumbnailPageTest, TheRightButtonPastesIntoTheCellAndADoubleClickShowsIt) {
  numberedFiles(3);
  click(numbered(1));
  QImage red(30, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  QApplication::clipboard()->setImage(red);
  // A right press with a picture on the clipboard pastes it into cell 1 as Clipboard content with
  // no index or tooltip, keeping its 30 x 20 size.
  pressCell(1, Qt::RightButton);
  EXPECT_EQ(page()->Frame(1)->title(), QStringLiteral("Clipboard content"));
  EXPECT_TRUE(page()->lblIndex(1)->text().isEmpty());
  EXPECT_TRUE(page()->Images(1)->toolTip().isEmpty());
  EXPECT_EQ(page()->Images(1)->picture().naturalSize(), QSize(30, 20));

  // The double click lets go of the browser's file without reloading the page under the show.
  page()->OptNewWin()->setChecked(true);
  // With OptNewWin checked, the double click opens one picture window and clears the browser
  // selection, and the pasted cell is left as it was.
  page()->Images_DblClick(1);
  EXPECT_EQ(list()->selectedCount(), 0);
  EXPECT_EQ(page()->Frame(1)->title(), QStringLiteral("Clipboard content"));
  EXPECT_EQ(intPicWinCount, 1);
}

// A 2400 x 1800 file sits in its cell at most half as wide but keeps its natural size; Copy puts
// the full-size picture on the clipboard.
TEST_F(ThumbnailPageTest, CellsHoldReducedPicturesAndCommandsTakeTheWholeOne) {
  writeJpeg(QStringLiteral("big.jpg"), 2400, 1800);
  writeJpeg(QStringLiteral("b.jpg"));
  page();
  browser();
  click(QStringLiteral("big.jpg"));
  const Picture shown = page()->Images(0)->picture();
  EXPECT_EQ(shown.naturalSize(), QSize(2400, 1800));
  EXPECT_TRUE(shown.isReduced());
  EXPECT_LE(shown.image().width(), 2400 / 2);

  page()->cmdCopy_Click();
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(2400, 1800));
}

TEST_F(ThumbnailPageTest, ClearEmptiesEveryCellAndTheStoredOptionsComeBack) {
  numberedFiles(3);
  click(numbered(1));
  pressCell(2);
  // Delete empties all nine cells, returns the frame to cell 0, clears the folder label and
  // disables both paging buttons.
  page()->cmdDelete_Click();
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(emptyCell(i)) << i;
  EXPECT_TRUE(page()->isFramed(0));
  EXPECT_TRUE(page()->lblFolder()->text().isEmpty());
  EXPECT_FALSE(page()->cmdPrev()->isEnabled());
  EXPECT_FALSE(page()->cmdNext()->isEnabled());

  FormRegistry::instance().unload(QStringLiteral("frmShowSmall"));
  // On load, SmallView 2 selects optFS and disables ChkPictIm, and SmallFull 1 ticks
  // chkAutoSizeFs.
  Settings.SmallView = QStringLiteral("2");
  Settings.SmallFull = QStringLiteral("1");
  EXPECT_TRUE(page()->optFS()->isChecked());
  EXPECT_TRUE(page()->chkAutoSizeFs()->isChecked());
  EXPECT_FALSE(page()->ChkPictIm()->isEnabled());
  // The settings are cleared first, which shows that the unload writes the controls' state back as
  // 2 and 1.
  Settings.SmallView.clear();
  Settings.SmallFull.clear();
  FormRegistry::instance().unload(QStringLiteral("frmShowSmall"));
  EXPECT_EQ(Settings.SmallView, QStringLiteral("2"));
  EXPECT_EQ(Settings.SmallFull, QStringLiteral("1"));
}
