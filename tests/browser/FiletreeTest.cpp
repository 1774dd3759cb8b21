/*
 * Exercises the file browser window through the BrowserTest fixture. Each test writes pictures or
 * raw bytes into the fixture's temporary folder and opens the browser. It then clicks, presses
 * keys or calls the program's global routines, and checks the labels, the lists, the recorded
 * prompts and the file labels that shown() collected from the large view. Effects travel between
 * the browser and the views through shared globals such as Settings, strSelFilePath, strSelFolder,
 * strShowForm, bitAppBusy and Slideshow, so a test sets these before the call that reads them.
 * prompts records each message box and answers it with whatever answer was set in advance.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include "BrowserFixture.h"
#include "browser/FolderTree.h"
#include "core/AppStatus.h"
#include "core/ApplySettings.h"
#include "core/FileChecks.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "effects/EffectsEngine.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureWindows.h"
#include "pictures/frmClipboard.h"
#include "pictures/frmImSmall.h"
#include "pictures/frmShowFS.h"
#include "pictures/frmShowSmall.h"

// The text file is left out of both lists, so only the two .jpg files are counted. The label says
// "Files" while the tooltip says "files".
TEST_F(BrowserTest, StartsInTheDefaultFolderWithItsFilesCounted) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpeg(QStringLiteral("b.jpg"));
  writeBytes(QStringLiteral("notes.txt"), "x");
  ASSERT_NE(browser(), nullptr);
  EXPECT_EQ(list()->path(), dir.path());
  EXPECT_EQ(browser()->DirTree()->selectedFolder(), dir.path());
  EXPECT_EQ(list()->listCount(), 2);
  EXPECT_EQ(browser()->FileList2().listCount(), 2);
  EXPECT_EQ(browser()->lblFileCount()->text(), QStringLiteral("2 Files"));
  EXPECT_EQ(list()->toolTip(), QStringLiteral("2 files"));
  // Before any click strSelFolder has no trailing slash and strSelFilePath is empty; after a click
  // (see the next tests) the folder ends in '/'.
  EXPECT_EQ(strSelFolder, dir.path());
  EXPECT_TRUE(strSelFilePath.isEmpty());
}

// With SaveLastPath "1" the browser opens in LastPath. Unloading the form keeps LastPath, and the
// next list() call builds a fresh browser that reads it again.
TEST_F(BrowserTest, StartsInLastPathOrFallsBackWhenItIsGone) {
  QDir(dir.path()).mkdir(QStringLiteral("last"));
  Settings.SaveLastPath = QStringLiteral("1");
  Settings.LastPath = path(QStringLiteral("last"));
  EXPECT_EQ(list()->path(), path(QStringLiteral("last")));
  FormRegistry::instance().unload(QStringLiteral("frmFiletree"));
  EXPECT_EQ(Settings.LastPath, path(QStringLiteral("last")));

  Settings.LastPath = path(QStringLiteral("gone"));
  // The fallback is taken from fctGetValidFolder for the vanished path itself, so the test does
  // not fix the folder.
  QString expected = fctGetValidFolder(Settings.LastPath, 5);
  EXPECT_EQ(list()->path(), expected);
}

// mainWindow() comes first so the status panel exists for statusText(). The effect applied to
// a.jpg makes undo available, and clicking another file must drop it again.
TEST_F(BrowserTest, AClickShowsThePictureInTheLargeViewWithItsLabels) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpeg(QStringLiteral("b.jpg"));
  mainWindow();
  browser();
  click(QStringLiteral("a.jpg"));
  subApplyEffect(QStringLiteral("invert"));
  ASSERT_TRUE(fctUndoAvailable());
  click(QStringLiteral("b.jpg"));
  ASSERT_EQ(shown().size(), 1);
  EXPECT_EQ(shown()[0], fileLabel(QStringLiteral("b.jpg")));
  EXPECT_EQ(largeView()->lblFileSize()->text(), QStringLiteral("Size: ") + browser()->lblFilesize()->text());
  EXPECT_TRUE(largeView()->lblFileSize()->text().endsWith(QStringLiteral(" KB")));
  // The centimetres agree with 64 by 48 pixels at 96 per inch: 64 / 96 × 2.54 = 1.69 and 48 / 96 ×
  // 2.54 = 1.27.
  EXPECT_EQ(largeView()->lblImgSize()->text(), QStringLiteral("Image: 64 x 48 pixels, 1.69 x 1.27 cm"));
  EXPECT_EQ(strSelFileName, QStringLiteral("b.jpg"));
  EXPECT_EQ(strSelFolder, dir.path() + QLatin1Char('/'));
  EXPECT_EQ(strSelFilePath, path(QStringLiteral("b.jpg")));
  // "2 of 2" is b.jpg's place in the sorted list followed by the file count.
  EXPECT_EQ(browser()->lblFileCount()->text(), QStringLiteral("2 of 2"));
  EXPECT_EQ(list()->toolTip(), QStringLiteral("b.jpg - file 2 of 2 files"));
  EXPECT_FALSE(fctUndoAvailable());
  EXPECT_FALSE(bitAppBusy);
  EXPECT_TRUE(statusText().startsWith(QStringLiteral("Application ready - [Build "))) << statusText().toStdString();
  EXPECT_EQ(prompts.count(), 0u);
}

// Adding a second file to the selection shows nothing and leaves the selection variables on the
// first file.
TEST_F(BrowserTest, SeveralSelectedFilesOnlySetTheReadyStatus) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpeg(QStringLiteral("b.jpg"));
  browser();
  click(QStringLiteral("a.jpg"));
  forgetShown();
  list()->setSelected(indexOf(QStringLiteral("b.jpg")), true);
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(strSelFileName, QStringLiteral("a.jpg"));
}

// Three header cases. JPEG bytes named .gif give a warning and the picture is still shown. Text
// named .bmp is refused and quoted by its first three characters. A BMP named .jpeg passes
// silently.
TEST_F(BrowserTest, HeaderChecksWarnRefuseOrPass) {
  writeJpeg(QStringLiteral("real.jpg"));
  QFile::copy(path(QStringLiteral("real.jpg")), path(QStringLiteral("jpeg-inside.gif")));
  writeBytes(QStringLiteral("text.bmp"), "hello, I am text");
  // A BMP named .jpeg: no header check for that extension, so no message.
  QImage bmp(8, 8, QImage::Format_RGB32);
  bmp.fill(Qt::red);
  ASSERT_TRUE(bmp.save(path(QStringLiteral("bmp-inside.jpeg")), "BMP"));
  browser();

  click(QStringLiteral("jpeg-inside.gif"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Wrong filetype, the selected file is a JPG picture."));
  EXPECT_EQ(shown().size(), 1);

  prompts.clear();
  click(QStringLiteral("text.bmp"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("The selected file is not a valid BMP file (type found: <hel>)"));
  // The size stays at 1 because the refused file adds no shown entry, although its labels are
  // written.
  EXPECT_EQ(shown().size(), 1);
  EXPECT_EQ(strSelFileName, QStringLiteral("text.bmp"));  // the labels follow the selection

  prompts.clear();
  click(QStringLiteral("bmp-inside.jpeg"));
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_EQ(shown().size(), 2);
}

// A name ending in .jpg1 is listed. A click on it writes only the name label (shortened to 50
// characters) and the size label: nothing is shown and nothing is asked.
TEST_F(BrowserTest, EncryptedPictureShowsItsLabelsButNothingElse) {
  writeJpeg(QStringLiteral("x.jpg1"));
  browser();
  ASSERT_EQ(list()->listCount(), 1);
  click(QStringLiteral("x.jpg1"));
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_EQ(browser()->lblFileName()->text(), fctShortenText(path(QStringLiteral("x.jpg1")), 50));
  EXPECT_TRUE(browser()->lblFilesize()->text().endsWith(QStringLiteral(" KB")));
}

// WarnSize is in KB, and only sizes strictly above it ask. 500 × 1024 bytes passes; one byte more
// asks, and the prompt still prints 500 KB because 512001 / 1024 is rounded down.
TEST_F(BrowserTest, WarnSizeIsAskedOnlyAboveTheLimit) {
  Settings.WarnSize = QStringLiteral("500");
  writeJpegOfSize(QStringLiteral("exact.jpg"), 500 * 1024);
  writeJpegOfSize(QStringLiteral("onemore.jpg"), 500 * 1024 + 1);
  browser();
  click(QStringLiteral("exact.jpg"));
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_EQ(shown().size(), 1);

  prompts.answer(PromptAnswer::Cancel);
  click(QStringLiteral("onemore.jpg"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text,
            QStringLiteral("WARNING:  File:     onemore.jpg\n                    Size:   500 KB, (500KB)\n\n"
                           "Loading may take a longer time."));
  EXPECT_EQ(prompts.last().buttons, PromptButtons::OkCancel);
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);
  EXPECT_EQ(shown().size(), 1);  // Cancel keeps the old picture

  prompts.answer(PromptAnswer::Ok);
  click(QStringLiteral("onemore.jpg"));
  EXPECT_EQ(shown().size(), 2);

  // The thumbnail page asks its own question, once, as it loads the page.
  strShowForm = QStringLiteral("frmShowSmall");
  prompts.clear();
  prompts.answer(PromptAnswer::Cancel);
  click(QStringLiteral("onemore.jpg"));
  EXPECT_EQ(prompts.count(), 1u);
  auto* page = formAs<frmShowSmall>(QStringLiteral("frmShowSmall"));
  EXPECT_EQ(varSmallStart, 1);
  EXPECT_TRUE(page->cmdPrev()->isEnabled());
  EXPECT_FALSE(page->cmdNext()->isEnabled());
  EXPECT_EQ(page->lblIndex(0)->text(), QStringLiteral("2/End"));
}

// intSelectedIm and varSmallStart hold values the click must overwrite. Clicking b.jpg (index 1)
// starts the page at 1, with labels "2" and "3/End".
TEST_F(BrowserTest, OnTheThumbnailPageTheClickedFileStartsThePage) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) writeJpeg(QString::fromLatin1(name));
  browser();
  strShowForm = QStringLiteral("frmShowSmall");
  intSelectedIm = 4;
  varSmallStart = 7;
  auto* page = formAs<frmShowSmall>(QStringLiteral("frmShowSmall"));
  click(QStringLiteral("b.jpg"));
  EXPECT_EQ(varSmallStart, 1);
  EXPECT_TRUE(page->cmdPrev()->isEnabled());
  EXPECT_FALSE(page->cmdNext()->isEnabled());
  EXPECT_EQ(page->lblIndex(0)->text(), QStringLiteral("2"));
  EXPECT_EQ(page->lblIndex(1)->text(), QStringLiteral("3/End"));
  // After a page that reached the end, the hidden list stands on the last entry.
  EXPECT_EQ(browser()->FileList2().listIndex(), 2);
  // a.jpg is index 0, so the page starts at 0 and Prev is disabled. shown() stays empty because
  // the large view is not used while the thumbnail page is the show form.
  click(QStringLiteral("a.jpg"));
  EXPECT_EQ(varSmallStart, 0);
  EXPECT_FALSE(page->cmdPrev()->isEnabled());
  EXPECT_EQ(page->lblIndex(0)->text(), QStringLiteral("1"));
  EXPECT_TRUE(shown().isEmpty());
}

// The stored clipboard choices decide where a double click goes. CbView "1" uses picture window
// slot 1 and leaves slot 0 free, and CbFull "1" maximises it. With both at "0" slot 0 is used at
// normal size.
TEST_F(BrowserTest, ADoubleClickShowsTheFileTheWayTheStoredClipboardChoiceSays) {
  writeJpeg(QStringLiteral("a.jpg"));
  registerPictureForms();
  browser();
  click(QStringLiteral("a.jpg"));
  const QModelIndex first = list()->model()->index(0, 0);

  // "Show in new window" with "Fullscreen" ticked: a new picture window, maximised.
  Settings.CbView = QStringLiteral("1");
  Settings.CbFull = QStringLiteral("1");
  emit list()->doubleClicked(first);
  auto* newWindow = qobject_cast<frmImSmall*>(PicWinSlots[1].window.data());
  ASSERT_NE(newWindow, nullptr);
  EXPECT_TRUE(newWindow->isMaximized());
  EXPECT_FALSE(PicWinSlots[0].inUse);

  // The default window, normal size.
  Settings.CbView = QStringLiteral("0");
  Settings.CbFull = QStringLiteral("0");
  emit list()->doubleClicked(first);
  auto* defaultWindow = qobject_cast<frmImSmall*>(PicWinSlots[0].window.data());
  ASSERT_NE(defaultWindow, nullptr);
  EXPECT_FALSE(defaultWindow->isMaximized());
  EXPECT_EQ(intPicWinCount, 1);
  EXPECT_EQ(prompts.count(), 0u);

  // Closes every picture window and runs the deferred deletes, so no window outlives the test.
  mnuWindowCLOSEPWINS_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// 3 × 1024³ bytes / 1024 = 3145728 KB. This is the figure in both the prompt and the size label,
// which is why the size is kept beyond 32 bits.
TEST_F(BrowserTest, AFileOfSeveralGigabytesStillAsks) {
  // Sparse: takes no disk space. Its length does not fit 32 bits.
  writeJpegOfSize(QStringLiteral("huge.jpg"), 3LL * 1024 * 1024 * 1024);
  browser();
  prompts.answer(PromptAnswer::Cancel);
  click(QStringLiteral("huge.jpg"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Size:   3145728 KB, (5000KB)")));
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(browser()->lblFilesize()->text(), QStringLiteral("3145728 KB"));
}

// The file is removed after the listing was read. The click reports it, the list refreshes to one
// file, and the selection variables return to their start state: an empty path and the folder
// without a slash.
TEST_F(BrowserTest, AVanishedFileIsReportedAndTheBrowserRefreshed) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpeg(QStringLiteral("gone.jpg"));
  browser();
  QFile::remove(path(QStringLiteral("gone.jpg")));
  click(QStringLiteral("gone.jpg"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Error: File not found, maybe the file is renamed or deleted!\n\n"
                                                "Filebrowser will automatically refresh now..."));
  EXPECT_EQ(list()->listCount(), 1);
  EXPECT_TRUE(strSelFilePath.isEmpty());
  EXPECT_EQ(strSelFolder, dir.path());
  EXPECT_TRUE(shown().isEmpty());
}

// A JPEG signature followed by text makes the load fail with error 481. The labels were already
// written, but the image size label was not.
TEST_F(BrowserTest, ADamagedPictureIsReportedOnce) {
  writeBytes(QStringLiteral("a.jpg"), QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(" not really a picture"));
  mainWindow();
  browser();
  click(QStringLiteral("a.jpg"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, ErrorReporter::errorText(QStringLiteral("481"), QStringLiteral("Invalid picture")));
  // The click stopped at the load: the labels of the view are written, no picture size.
  EXPECT_EQ(shown(), QStringList{fileLabel(QStringLiteral("a.jpg"))});
  EXPECT_TRUE(largeView()->lblImgSize()->text().isEmpty());
  // The report's recovery ends the busy status the click set for the load.
  EXPECT_FALSE(bitAppBusy);
  EXPECT_TRUE(statusText().startsWith(QStringLiteral("Application ready"))) << statusText().toStdString();
}

// The clipboard viewer's checkbox is ticked while Settings.CbAutoCopy is "0", and the copy still
// happens. The clipboard image keeps the file's 30 × 20 size.
TEST_F(BrowserTest, AutoCopyPutsTheClickedPictureOnTheClipboard) {
  writeJpeg(QStringLiteral("a.jpg"), 30, 20);
  writeBytes(QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(" not really a picture"));
  // Ticked in the open viewer, not yet stored: the tick counts at once.
  Settings.CbAutoCopy = QStringLiteral("0");
  formAs<frmClipboard>(QStringLiteral("frmClipboard"))->chkAutoCopy()->setChecked(true);
  browser();
  click(QStringLiteral("a.jpg"));
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(30, 20));
  EXPECT_EQ(shown().size(), 1);
  EXPECT_EQ(prompts.count(), 0u);

  // The damaged file raises error 481 and adds no shown entry.
  click(QStringLiteral("broken.jpg"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, ErrorReporter::errorText(QStringLiteral("481"), QStringLiteral("Invalid picture")));
  EXPECT_EQ(shown().size(), 1);
}

// With bitSkipListClick set, FileList_Click leaves everything untouched. The flag is global and is
// cleared right after the call.
TEST_F(BrowserTest, SkipFlagSuppressesTheClick) {
  writeJpeg(QStringLiteral("a.jpg"));
  browser();
  bitSkipListClick = true;
  list()->setSelected(0, true);
  browser()->FileList_Click();
  bitSkipListClick = false;
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_TRUE(strSelFileName.isEmpty());
}

// "save" with the show flag switches strShowForm to frmShowLarge and clears bitSwitchingShowForm
// afterwards. It selects b.jpg alone and shows it.
TEST_F(BrowserTest, RefreshWithSaveReselectsAndShowsInTheLargeView) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpeg(QStringLiteral("b.jpg"));
  browser();
  strShowForm = QStringLiteral("frmShowSmall");
  subRefreshFileList(QStringLiteral("save"), path(QStringLiteral("b.jpg")), true);
  EXPECT_EQ(strShowForm, QStringLiteral("frmShowLarge"));
  EXPECT_FALSE(bitSwitchingShowForm);
  ASSERT_EQ(shown().size(), 1);
  EXPECT_EQ(shown()[0], fileLabel(QStringLiteral("b.jpg")));
  EXPECT_EQ(list()->selectedCount(), 1);
  EXPECT_EQ(list()->fileName(), QStringLiteral("b.jpg"));
  EXPECT_EQ(strSelFilePath, path(QStringLiteral("b.jpg")));

  // Without showing: highlighted and labelled, the selection variables stay empty.
  forgetShown();
  subRefreshFileList(QStringLiteral("refresh"), path(QStringLiteral("a.jpg")), false);
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(list()->fileName(), QStringLiteral("a.jpg"));
  EXPECT_TRUE(list()->isSelected(indexOf(QStringLiteral("a.jpg"))));
  EXPECT_TRUE(strSelFilePath.isEmpty());
  EXPECT_EQ(browser()->lblFileName()->text(), fctShortenText(path(QStringLiteral("a.jpg")), 50));

  // Delete, an unknown keyword, or a missing file: a plain refresh.
  for (const char* action : {"delete", "move", "whatever"}) {
    subRefreshFileList(QString::fromLatin1(action), path(QStringLiteral("a.jpg")), true);
    EXPECT_TRUE(shown().isEmpty()) << action;
    EXPECT_EQ(list()->selectedCount(), 0) << action;
  }
  // A saved file that does not exist gives neither a prompt nor a show.
  subRefreshFileList(QStringLiteral("save"), path(QStringLiteral("missing.jpg")), true);
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(prompts.count(), 0u);
}

// "encrypt" selects the named file as a click would, even with the show flag false. b.jpg1 is the
// second of a.jpg, b.jpg1 and c.jpg, hence "2 of 3".
TEST_F(BrowserTest, AfterEncryptingTheFileWrittenIsSelectedAsByAClick) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeBytes(QStringLiteral("b.jpg1"), "encrypted bytes");
  writeJpeg(QStringLiteral("c.jpg"));
  browser();
  // Encrypted: selected and labelled, nothing shown.
  subRefreshFileList(QStringLiteral("encrypt"), path(QStringLiteral("b.jpg1")), false);
  EXPECT_EQ(strSelFilePath, path(QStringLiteral("b.jpg1")));
  EXPECT_EQ(strSelFileName, QStringLiteral("b.jpg1"));
  EXPECT_TRUE(fctCheckSingleFileSelected(false)) << "the commands on the selection find the file";
  EXPECT_EQ(browser()->lblFileCount()->text(), QStringLiteral("2 of 3"));
  EXPECT_TRUE(shown().isEmpty());
  // Decrypted: shown in the current view, as a click shows it.
  subRefreshFileList(QStringLiteral("encrypt"), path(QStringLiteral("c.jpg")), false);
  EXPECT_EQ(strSelFilePath, path(QStringLiteral("c.jpg")));
  EXPECT_EQ(shown(), QStringList{fileLabel(QStringLiteral("c.jpg"))});
  EXPECT_EQ(prompts.count(), 0u);
}

// A path spelled with "/./" still finds the file to reselect.
TEST_F(BrowserTest, RefreshReselectsThroughAnotherSpellingOfTheFolder) {
  writeJpeg(QStringLiteral("a.jpg"));
  browser();
  subRefreshFileList(QStringLiteral("save"), dir.path() + QStringLiteral("/./a.jpg"), true);
  EXPECT_EQ(shown().size(), 1);
  EXPECT_EQ(prompts.count(), 0u);
}

// While bitAppBusy is set, a refresh keeps the busy text and the flag.
TEST_F(BrowserTest, RefreshLeavesTheStatusAloneWhileBusy) {
  mainWindow();
  browser();
  subSetAppStatus(true, QStringLiteral("Renaming files..."));
  subRefreshFileList(QStringLiteral("refresh"));
  EXPECT_EQ(statusText(), QStringLiteral("Application busy - Renaming files..."));
  EXPECT_TRUE(bitAppBusy);
  // Not busy: the refresh writes the ready status over whatever the panel showed.
  bitAppBusy = false;
  subRefreshFileList(QStringLiteral("refresh"));
  EXPECT_TRUE(statusText().startsWith(QStringLiteral("Application ready"))) << statusText().toStdString();
}

// An empty folder gives "No File" with a capital N, the tooltip "no file" and an empty name label.
TEST_F(BrowserTest, EmptyFolderSaysNoFile) {
  browser();
  EXPECT_EQ(browser()->lblFileCount()->text(), QStringLiteral("No File"));
  EXPECT_EQ(list()->toolTip(), QStringLiteral("no file"));
  EXPECT_TRUE(browser()->lblFileName()->text().isEmpty());
}

// Nothing selected, one file, two files, and two files with the prompt turned off. Only the first
// three outcomes add a prompt.
TEST_F(BrowserTest, SelectionChecksGiveTheirFourOutcomes) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpeg(QStringLiteral("b.jpg"));
  browser();
  EXPECT_FALSE(fctCheckSingleFileSelected(true));
  EXPECT_EQ(prompts.last().text, QStringLiteral("No file found, please select a file."));
  click(QStringLiteral("a.jpg"));
  prompts.clear();
  EXPECT_TRUE(fctCheckSingleFileSelected(true));
  EXPECT_EQ(prompts.count(), 0u);
  {
    const bool previous = bitSkipListClick;
    bitSkipListClick = true;
    list()->setSelected(1, true);
    bitSkipListClick = previous;
  }
  EXPECT_FALSE(fctCheckSingleFileSelected(true));
  EXPECT_EQ(prompts.last().text, QStringLiteral("Please select just one file..."));
  EXPECT_FALSE(fctCheckSingleFileSelected(false));
  EXPECT_EQ(prompts.count(), 1u);
}

TEST_F(BrowserTest, SelectAllCountsWithoutClicking) {
  // Names run from p00 to p11 because arg pads to two digits with '0'.
  for (int i = 0; i < 12; ++i) writeJpeg(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
  mainWindow();
  browser();
  // Selecting all counts 12 without showing anything and leaves bitSkipListClick false.
  subSetFileListSelection(true);
  EXPECT_EQ(fctCountSelectedFiles(), 12);
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_FALSE(bitSkipListClick);
  // The ready status names the selection and the list's tip counts it.
  EXPECT_TRUE(statusText().startsWith(QStringLiteral("Application ready (12 files selected)")))
      << statusText().toStdString();
  EXPECT_EQ(list()->toolTip(), QStringLiteral("12 files selected of 12 files"));
  subSetFileListSelection(false);
  EXPECT_EQ(fctCountSelectedFiles(), 0);
  EXPECT_EQ(list()->toolTip(), QStringLiteral("12 files"));
}

// 20000 empty .jpg files named f00000 onward. The window is shown so the list lays out, and
// processEvents lets queued work finish before counting.
TEST_F(BrowserTest, TwentyThousandFilesListAndSelectAllAtOnce) {
  QDir(dir.path()).mkdir(QStringLiteral("many"));
  const QString many = path(QStringLiteral("many"));
  for (int i = 0; i < 20000; ++i) {
    QFile file(many + QStringLiteral("/f%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  browser()->show();
  QString folder = many;
  // subGoToFolder takes a modifiable QString, so a local copy is passed.
  subGoToFolder(folder, true);
  QApplication::processEvents();
  EXPECT_EQ(list()->listCount(), 20000);
  subSetFileListSelection(true);
  QApplication::processEvents();
  EXPECT_EQ(fctCountSelectedFiles(), 20000);
  // One range over the whole list (bench/browser measures how quick that is).
  EXPECT_EQ(list()->selectionModel()->selection().size(), 1);
  EXPECT_TRUE(shown().isEmpty());
}

// With nothing selected, Copy Path puts the folder without a slash, and the prompt wraps it in
// doubled single quotes. After a click it copies strSelFolder, which ends in '/'.
TEST_F(BrowserTest, CopyButtonsPutPathsOnTheClipboard) {
  writeJpeg(QStringLiteral("a.jpg"));
  browser();
  browser()->cmdCopyPathFilename_Click();  // nothing selected yet: nothing happens
  EXPECT_EQ(prompts.count(), 0u);
  browser()->cmdCopyPath_Click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), dir.path());
  EXPECT_EQ(prompts.last().text, QStringLiteral("Set to clipboard:\n''") + dir.path() + QStringLiteral("''"));
  click(QStringLiteral("a.jpg"));
  browser()->cmdCopyPath_Click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), dir.path() + QLatin1Char('/'));
  browser()->cmdCopyPathFilename_Click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), path(QStringLiteral("a.jpg")));
}

// Only AddOfficeBorder "1" gives both buttons the edge; "0" and "-1" do not. The form is unloaded
// after each value so the next browser() is built with the next one.
TEST_F(BrowserTest, CopyButtonsTakeTheThinEdgeOnlyWhenTheSettingAsks) {
  for (const char* setting : {"1", "0", "-1"}) {
    Settings.AddOfficeBorder = QLatin1String(setting);
    const bool expected = Settings.AddOfficeBorder == QLatin1String("1");
    for (const char* button : {"cmdCopyPath", "cmdCopyPathFilename"}) {
      auto* control = browser()->findChild<QPushButton*>(QLatin1String(button));
      ASSERT_NE(control, nullptr) << button;
      EXPECT_EQ(hasOfficeBorder(control), expected) << button << " with " << setting;
      // The narrow button still shows its ">" whole inside the edge.
      QStyleOptionButton option;
      option.initFrom(control);
      option.text = control->text();
      const QRect inside = control->style()->subElementRect(QStyle::SE_PushButtonContents, &option, control);
      EXPECT_GE(inside.width(), control->fontMetrics().horizontalAdvance(control->text()))
          << button << " with " << setting;
    }
    FormRegistry::instance().unload(QStringLiteral("frmFiletree"));
  }
}

// A stored 100 reads back as 800, so it is raised. A move far beyond the window is held at 5410,
// and a reset stores 3085.
TEST_F(BrowserTest, SplitterStaysWithinTheWindowAndRemembersItsPlace) {
  Settings.FileTreeBorder = QStringLiteral("100");
  EXPECT_EQ(browser()->splitterLeftTwips(), 800);
  browser()->moveSplitterTwips(99999);
  EXPECT_EQ(browser()->splitterLeftTwips(), 5410);  // the window's 6210 twips with its border, less 800
  browser()->storeSplitter();
  EXPECT_EQ(Settings.FileTreeBorder, QStringLiteral("5410"));
  browser()->resetSplitter();
  browser()->storeSplitter();
  EXPECT_EQ(Settings.FileTreeBorder, QStringLiteral("3085"));
}

// Clicking a folder in the tree lists its files. The Desktop item shows only after its folder
// exists and the tree is refreshed, and it is selected by its display name.
TEST_F(BrowserTest, TreeGoesToFoldersAndTheDesktopItem) {
  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  writeJpeg(QStringLiteral("sub/s.jpg"));
  browser();
  browser()->DirTree()->setSelectedFolder(path(QStringLiteral("sub")));
  browser()->subDirTreeClick();
  EXPECT_EQ(list()->path(), path(QStringLiteral("sub")));
  EXPECT_EQ(list()->listCount(), 1);

  const QString desktop = FolderTree::specialFolderPath(16);
  QDir().mkpath(desktop);
  browser()->DirTree()->refreshFolders();
  browser()->DirTree()->setSelectedFolder(QStringLiteral("Desktop"));
  EXPECT_EQ(browser()->DirTree()->selectedFolder(), QStringLiteral("Desktop"));
  browser()->subDirTreeClick();
  EXPECT_EQ(list()->path(), desktop);
}

// modelReset fires on every reading, so one reset means the folder was read once. The names come
// back sorted even though b.jpg was written first.
TEST_F(BrowserTest, AFolderChangeReadsTheFolderOnceForBothLists) {
  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  writeJpeg(QStringLiteral("sub/b.jpg"));
  writeJpeg(QStringLiteral("sub/a.jpg"));
  browser();
  // Every reading of the folder fills the list's model anew.
  int fills = 0;
  QObject::connect(list()->model(), &QAbstractItemModel::modelReset, browser(), [&] { ++fills; });
  browser()->DirTree()->setSelectedFolder(path(QStringLiteral("sub")));
  browser()->subDirTreeClick();
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(list()->listing().names(), (QStringList{"a.jpg", "b.jpg"}));
  EXPECT_EQ(browser()->FileList2().path(), path(QStringLiteral("sub")));
  // FileList2's names share the list's data, so the hidden list took the same reading.
  EXPECT_TRUE(browser()->FileList2().names().isSharedWith(list()->listing().names())) << "taken, not read again";
  EXPECT_EQ(browser()->lblFileCount()->text(), QStringLiteral("2 Files"));
}

// The names agree in their first letters. The assertion makes sure the tree really is narrower
// than the name, so the column must widen and a horizontal scroll range must appear.
TEST_F(BrowserTest, LongFolderNamesStandWholeAndTheTreeScrollsSideways) {
  // Two names alike in their first letters: cut short, they would read the same.
  const QString first = QStringLiteral("s5b-holiday-pictures-from-the-mountains-in-summer");
  const QString second = QStringLiteral("s5b-holiday-pictures-from-the-seaside-in-winter");
  for (const QString& name : {first, second}) QDir(dir.path()).mkdir(name);
  browser()->show();
  FolderTree* tree = browser()->DirTree();
  tree->setSelectedFolder(path(second));
  QApplication::processEvents();
  ASSERT_LT(tree->viewport()->width(), tree->fontMetrics().horizontalAdvance(second));
  const QModelIndex shown = tree->currentIndex();
  ASSERT_EQ(shown.data().toString(), second);
  EXPECT_GE(tree->columnWidth(0), static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(0));
  EXPECT_GE(tree->visualRect(shown).width(), tree->fontMetrics().horizontalAdvance(second));
  EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
}

// An empty folder gives "No File" without a prompt. A folder removed after it was selected gives
// error 76 and the same label.
TEST_F(BrowserTest, AFolderTheListCannotReadIsReportedNotShownEmpty) {
  writeJpeg(QStringLiteral("a.jpg"));
  QDir(dir.path()).mkdir(QStringLiteral("gone"));
  QDir(dir.path()).mkdir(QStringLiteral("empty"));
  browser();
  // An empty folder is no failure.
  browser()->DirTree()->setSelectedFolder(path(QStringLiteral("empty")));
  browser()->subDirTreeClick();
  EXPECT_EQ(browser()->lblFileCount()->text(), QStringLiteral("No File"));
  EXPECT_EQ(prompts.count(), 0u);

  // A folder removed behind the tree's back.
  browser()->DirTree()->setSelectedFolder(path(QStringLiteral("gone")));
  ASSERT_TRUE(QDir(path(QStringLiteral("gone"))).removeRecursively());
  browser()->subDirTreeClick();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, ErrorReporter::errorText(QStringLiteral("76"), QStringLiteral("Path not found")));
  EXPECT_EQ(browser()->lblFileCount()->text(), QStringLiteral("No File"));
}

// The desktop folder must differ from home, because it is removed recursively here.
TEST_F(BrowserTest, TheTreeLeavesOutTheDesktopWhenItsFolderIsMissing) {
  const QString desktop = FolderTree::specialFolderPath(16);
  ASSERT_NE(QDir::cleanPath(desktop), QDir::cleanPath(QDir::homePath()));
  QDir(desktop).removeRecursively();
  browser();
  const auto* model = browser()->DirTree()->model();
  QStringList entries;
  for (int row = 0; row < model->rowCount(); ++row) entries << model->index(row, 0).data().toString();
  EXPECT_FALSE(entries.contains(QStringLiteral("Desktop"))) << entries.join(QLatin1Char(',')).toStdString();
  EXPECT_TRUE(entries.contains(QStringLiteral("/")));
  // Selecting "Desktop" fails while its entry is absent.
  browser()->DirTree()->setSelectedFolder(QStringLiteral("Desktop"));
  EXPECT_NE(browser()->DirTree()->selectedFolder(), QStringLiteral("Desktop"));

  // Once it exists, F5 in the tree offers it.
  ASSERT_TRUE(QDir().mkpath(desktop));
  browser()->DirTree()->refreshFolders();
  entries.clear();
  for (int row = 0; row < model->rowCount(); ++row) entries << model->index(row, 0).data().toString();
  EXPECT_TRUE(entries.contains(QStringLiteral("Desktop")));
}

// After the damaged b.jpg is reported, Down goes on to c.jpg and shows it. Going Up passes over
// b.jpg again and reports it a second time.
TEST_F(BrowserTest, AfterADamagedPictureTheArrowKeysGoOnFromIt) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeBytes(QStringLiteral("b.jpg"), QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(" not really a picture"));
  writeJpeg(QStringLiteral("c.jpg"));
  mainWindow();
  browser();
  const auto press = [this](Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(list(), &event);
  };
  click(QStringLiteral("b.jpg"));
  ASSERT_EQ(prompts.count(), 1u);
  forgetShown();
  press(Qt::Key_Down);
  EXPECT_EQ(list()->fileName(), QStringLiteral("c.jpg"));
  EXPECT_EQ(list()->selectedCount(), 1);
  EXPECT_EQ(strSelFilePath, path(QStringLiteral("c.jpg")));
  EXPECT_EQ(shown(), QStringList{fileLabel(QStringLiteral("c.jpg"))});

  // Back up over it by keys alone: the damaged file is reported again, and the next Up
  // reaches the file before it.
  press(Qt::Key_Up);
  EXPECT_EQ(prompts.count(), 2u);
  forgetShown();
  press(Qt::Key_Up);
  EXPECT_EQ(list()->fileName(), QStringLiteral("a.jpg"));
  EXPECT_EQ(strSelFilePath, path(QStringLiteral("a.jpg")));
  EXPECT_EQ(shown(), QStringList{fileLabel(QStringLiteral("a.jpg"))});
}

// subShowError resets the selection variables as a refresh does.
TEST_F(BrowserTest, ErrorReporterRefreshesTheBrowser) {
  writeJpeg(QStringLiteral("a.jpg"));
  browser();
  click(QStringLiteral("a.jpg"));
  ASSERT_FALSE(strSelFilePath.isEmpty());
  subShowError(QStringLiteral("5"), QStringLiteral("Invalid procedure call or argument"));
  EXPECT_TRUE(strSelFilePath.isEmpty());
  EXPECT_EQ(strSelFolder, dir.path());
}

// ShowHidden "0" leaves out .secret.jpg. Switching it to "1" and applying it reloads both lists
// with 2 files, then reselects a.jpg and shows it.
TEST_F(BrowserTest, HiddenFilesFollowTheSettingAndTheSameFileStaysHighlighted) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpeg(QStringLiteral(".secret.jpg"));
  Settings.ShowHidden = QStringLiteral("0");
  EXPECT_EQ(list()->listCount(), 1);
  click(QStringLiteral("a.jpg"));
  forgetShown();
  Settings.ShowHidden = QStringLiteral("1");
  subApplyShowHidden();
  EXPECT_EQ(list()->listCount(), 2);
  EXPECT_EQ(browser()->FileList2().listCount(), 2);
  ASSERT_EQ(shown().size(), 1);  // re-selected and shown in the large view
  EXPECT_EQ(shown()[0], fileLabel(QStringLiteral("a.jpg")));
  EXPECT_EQ(list()->fileName(), QStringLiteral("a.jpg"));
}

TEST_F(BrowserTest, KeysOfTheFileList) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpeg(QStringLiteral("b.jpg"));
  browser();
  click(QStringLiteral("b.jpg"));
  forgetShown();
  // Enter shows the selected file exactly like a click.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(list(), &enter);
  EXPECT_EQ(shown().size(), 1);
  // F5 alone does nothing; Alt+F5 refreshes and highlights the same file again.
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(list(), &f5);
  EXPECT_EQ(strSelFilePath, path(QStringLiteral("b.jpg")));
  QKeyEvent altF5(QEvent::KeyPress, Qt::Key_F5, Qt::AltModifier);
  QApplication::sendEvent(list(), &altF5);
  // Alt+F5 empties strSelFilePath but keeps b.jpg highlighted. shown() still holds only Enter's
  // entry, so the refresh does not show it again.
  EXPECT_TRUE(strSelFilePath.isEmpty());
  EXPECT_EQ(list()->fileName(), QStringLiteral("b.jpg"));
  EXPECT_EQ(list()->selectedCount(), 1);
  EXPECT_EQ(shown().size(), 1);
}

// In a running slideshow a vanished file is reported, and the file now at its place, c.jpg, is
// shown. ASSERT_GE allows for later prompts.
TEST_F(BrowserTest, ASlideshowGoesOnPastAVanishedFileOrStops) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) writeJpeg(QString::fromLatin1(name));
  browser();
  Slideshow.Running = true;
  QFile::remove(path(QStringLiteral("b.jpg")));
  click(QStringLiteral("b.jpg"));
  // The missing file is reported, the list refreshed, and the file now at that place shown.
  ASSERT_GE(prompts.count(), 1u);
  EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("Error: File not found")));
  ASSERT_EQ(shown().size(), 1);
  EXPECT_EQ(shown()[0], fileLabel(QStringLiteral("c.jpg")));

  // Fewer than two files left: the slideshow stops.
  QFile::remove(path(QStringLiteral("a.jpg")));
  prompts.clear();
  click(QStringLiteral("a.jpg"));
  EXPECT_EQ(prompts.last().text,
            QStringLiteral("Stopping slideshow... You need at least two files for a slideshow..."));
  EXPECT_FALSE(Slideshow.Running);
}

// A right click in the tree opens nothing until a main window exists. The menus are hidden after
// each check so no popup stays open.
TEST_F(BrowserTest, RightClicksOpenTheMainWindowsPopupMenus) {
  writeJpeg(QStringLiteral("a.jpg"));
  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  browser();
  // Without a main window nothing opens.
  emit browser()->DirTree()->mouseButton(2);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  mainWindow();
  click(QStringLiteral("a.jpg"));
  // A right press on the first item opens the file popup with Show as its default action.
  const QPoint at = list()->visualRect(list()->model()->index(0, 0)).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, list()->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(list()->viewport(), &press);
  QMenu* files = mainWindow()->menu(QStringLiteral("mnuPopupFile"));
  EXPECT_TRUE(files->isVisible());
  EXPECT_EQ(files->defaultAction(), mainWindow()->menuItem(QStringLiteral("mnuPopupfileSHOW")));
  files->hide();

  // A tree right click first moves the list to the selected folder and then opens the folder
  // popup.
  browser()->DirTree()->setSelectedFolder(path(QStringLiteral("sub")));
  emit browser()->DirTree()->mouseButton(2);
  QMenu* folders = mainWindow()->menu(QStringLiteral("mnuPopupDir"));
  EXPECT_TRUE(folders->isVisible());
  EXPECT_EQ(folders->defaultAction(), mainWindow()->menuItem(QStringLiteral("mnuPopupDirExplore")));
  EXPECT_EQ(list()->path(), path(QStringLiteral("sub")));  // the folder was applied first
  folders->hide();
}

// In a fullscreen slideshow the fullscreen window shows the picture with "name (place of count)",
// and the large view stays unused.
TEST_F(BrowserTest, AFullscreenSlideshowShowsEachFileInTheFullscreenWindow) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) writeJpeg(QString::fromLatin1(name));
  registerPictureForms();
  browser();
  strShowForm = QStringLiteral("frmShowDia");
  Slideshow.Running = true;
  Slideshow.Fullscreen = true;
  click(QStringLiteral("b.jpg"));
  auto* fullscreen = qobject_cast<frmShowFS*>(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")));
  ASSERT_NE(fullscreen, nullptr);
  EXPECT_TRUE(fullscreen->imgShow()->hasPicture());
  EXPECT_FALSE(fullscreen->imgShow()->isHidden());
  EXPECT_EQ(fullscreen->lblFileName()->text(), QStringLiteral("b.jpg (2 of 3)"));
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(prompts.count(), 0u);

  // Fewer than two files left: the fullscreen window closes and the slideshow ends.
  QFile::remove(path(QStringLiteral("a.jpg")));
  QFile::remove(path(QStringLiteral("c.jpg")));
  click(QStringLiteral("c.jpg"));
  EXPECT_EQ(prompts.last().text,
            QStringLiteral("Stopping slideshow... You need at least two files for a slideshow..."));
  EXPECT_EQ(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")), nullptr);
  EXPECT_FALSE(Slideshow.Running);
  EXPECT_FALSE(Slideshow.Fullscreen);
  EXPECT_FALSE(Slideshow.FullscreenShown);
}
