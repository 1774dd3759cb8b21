/*
 * Drives the folder grid through its click handlers, key handler and widgets against a fake 1024 x
 * 768 screen, a temporary folder of pictures, scripted prompts and the real clipboard, then reads
 * its state back as strings and counts. The fixture owns the grid made by open() and deletes it in
 * TearDown, so a test that deletes it itself must set grid to nullptr first. Loads are watched
 * mid-way through setEventYield, whose callback runs while pictures are still loading and may
 * press keys or buttons there. The page ranges, cell positions and scales below follow from the
 * 56-cell default page and 15 twips per pixel on this screen.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "BrowserFixture.h"
#include "browser/FolderCell.h"
#include "browser/UpDownControl.h"
#include "browser/frmFolderView.h"
#include "platform/ScreenGrab.h"
#include "support/FakePlatform.h"

namespace {

// The folder grid over a 1024 x 768 screen (a picture area of 15360 x 10320 twips), opened
// on a temporary folder of pictures.
class FolderViewTest : public BrowserTest {
 protected:
  // strSelFolder is the folder the grid opens on; the clipboard is emptied so Open's picker never
  // starts in a folder path left there by an earlier test.
  void SetUp() override {
    BrowserTest::SetUp();
    platform.screen.size = QSize(1024, 768);
    strSelFolder = dir.path();
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    // Deleting a null pointer does nothing, which covers tests that deleted the grid themselves.
    delete grid;
    // The grabber set by the copy-view test captures that test's locals, so it is cleared before
    // any later test could call it.
    setScreenGrabber({});
    BrowserTest::TearDown();
  }

  frmFolderView* open() {
    grid = new frmFolderView;
    return grid;
  }

  // On a failed save, ASSERT_TRUE leaves only this helper, not the test; the test then fails at
  // whichever check misses the file.
  void writeBmp(const QString& name, QSize size = {40, 30}, QColor colour = Qt::darkCyan) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path(name), "BMP"));
  }
  // n small pictures named so that they list in order: p001.bmp, p002.bmp ...
  void writePictures(int n) {
    // Only the first picture is encoded; the rest are byte copies, so every file decodes to the
    // same 8 x 6 image, and with n below 2 only p001.bmp is written.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    ASSERT_TRUE(image.save(path(QStringLiteral("p001.bmp")), "BMP"));
    // Padding to three digits keeps name order equal to number order up to 999, which the
    // page-range checks depend on.
    for (int i = 2; i <= n; ++i)
      ASSERT_TRUE(QFile::copy(path(QStringLiteral("p001.bmp")),
                              path(QStringLiteral("p%1.bmp").arg(i, 3, 10, QLatin1Char('0')))));
  }

  bool enabled(int button) const { return grid->cmdFunction(button)->isEnabled(); }
  // Which of Show, Previous, Next, Copy picture, Copy view and Select are enabled, as "SPNCHA".
  QString buttons() const {
    QString s;
    // keys[0] is never read because the loop covers buttons 1 to 6; with only Show and Copy
    // picture enabled the result is "S--C--".
    const char* keys = "OSPNCHA";
    for (int i = 1; i <= 6; ++i) s += enabled(i) ? QLatin1Char(keys[i]) : QLatin1Char('-');
    return s;
  }
  int visibleCells() const {
    int n = 0;
    // A cell counts whenever it is not hidden, even if its picture failed to decode.
    for (int i = 0; i < frmFolderView::kCells; ++i) n += grid->ImFolderN(i)->isHidden() ? 0 : 1;
    return n;
  }
  // Only the name part of the cell's tag is compared, through fctGetFileName.
  QString firstCellFile() const { return fctGetFileName(grid->ImFolderN(0)->property("tag").toString()); }
  void press(int button) { grid->cmdFunction_Click(button); }

  FakePlatform platform;
  frmFolderView* grid = nullptr;
};

}  // namespace

TEST_F(FolderViewTest, OpensEmptyOnTheBrowsersFolder) {
  writeBmp(QStringLiteral("a.bmp"));
  writeBmp(QStringLiteral("b.bmp"));
  open();
  EXPECT_EQ(grid->windowTitle(), "Show Folder");
  EXPECT_EQ(strActiveForm, "frmFolderView");
  // The grid holds the busy flag for as long as it exists; the end of this test checks it is given
  // back on deletion.
  EXPECT_TRUE(bitAppBusy);
  EXPECT_EQ(grid->lblFile()->text(), "<0/0>");
  EXPECT_EQ(grid->lblInfo()->text(), "Path: [ " + dir.path() + "/ ]      Files found: [ 2 ]  -  Supported files");
  EXPECT_EQ(grid->lblInfo()->property("tag").toString(), dir.path() + "/");
  EXPECT_TRUE(enabled(frmFolderView::Open));
  // Only Show is enabled at first: no cell is filled until Show loads a page, and 56 is the
  // default page size.
  EXPECT_EQ(buttons(), "S-----");
  EXPECT_EQ(visibleCells(), 0);
  EXPECT_EQ(grid->txtAmount()->text(), "56");

  // A filter without files: 0 files counted, no Show.
  grid->ComboExtension()->setCurrentIndex(3);
  grid->ComboExtension_Click();
  EXPECT_TRUE(grid->lblInfo()->text().endsWith("Files found: [ 0 ]  -  *.gif"));
  EXPECT_EQ(buttons(), "------");

  // grid is cleared after deleting so TearDown does not delete it a second time.
  delete grid;
  grid = nullptr;
  EXPECT_EQ(strActiveForm, "MDIFormMain");
  EXPECT_FALSE(bitAppBusy);
}

TEST_F(FolderViewTest, PageSizeWrapsAndIsStoredOnClosing) {
  open();
  UpDownControl* updown = grid->udnFiles();
  // The page size wraps inside 1 to 56: up from 56 gives 1 and down from 1 gives 56.
  updown->upButton()->click();
  EXPECT_EQ(grid->txtAmount()->text(), "1");
  updown->downButton()->click();
  EXPECT_EQ(grid->txtAmount()->text(), "56");
  // The arrow keys step it too: Down from 56 gives 55, two Ups give 56 then 1, and one more Up
  // gives 2.
  grid->Form_KeyDown(Qt::Key_Down);
  EXPECT_EQ(grid->txtAmount()->text(), "55");
  grid->Form_KeyDown(Qt::Key_Up);
  grid->Form_KeyDown(Qt::Key_Up);
  EXPECT_EQ(grid->txtAmount()->text(), "1");
  grid->Form_KeyDown(Qt::Key_Up);
  EXPECT_EQ(grid->txtAmount()->text(), "2");
  delete grid;
  grid = nullptr;
  // The page size reaches the settings only when the grid is deleted, and the next grid reads it
  // back.
  EXPECT_EQ(Settings.ShowFolderViewCount, "2");
  open();
  EXPECT_EQ(grid->txtAmount()->text(), "2");
}

TEST_F(FolderViewTest, ColourIsStoredAtOnceAndRestored) {
  open();
  // The R key picks the red entry and stores its index at once; changing the combo directly stores
  // index 7, which a new grid shows as Magenta.
  grid->Form_KeyDown(Qt::Key_R);
  EXPECT_EQ(grid->cboBgColor()->currentText(), "Red");
  EXPECT_EQ(Settings.FolderViewBg, "3");
  EXPECT_EQ(grid->picBgColor()->palette().color(QPalette::Window), QColor(Qt::red));
  grid->cboBgColor()->setCurrentIndex(7);
  EXPECT_EQ(Settings.FolderViewBg, "7");
  delete grid;
  grid = nullptr;
  open();
  EXPECT_EQ(grid->cboBgColor()->currentText(), "Magenta");
}

TEST_F(FolderViewTest, TenFilesFillThreeRowsOfFour) {
  writePictures(10);
  open();
  press(frmFolderView::Show);
  EXPECT_EQ(visibleCells(), 10);
  // Ten cells make three rows of four, the last row holding two.
  EXPECT_EQ(grid->layout().rows, 3);
  EXPECT_EQ(grid->layout().cols, 4);
  EXPECT_EQ(grid->lblFile()->text(), "<1-10 of 10>");
  // Previous and Next stay off because one page holds all ten files.
  EXPECT_EQ(buttons(), "S--CHA");
  // Row by row, each from the left: the fifth cell starts the second row.
  EXPECT_EQ(grid->ImFolderN(4)->leftTwips(), 100);
  EXPECT_EQ(grid->ImFolderN(4)->topTwips(), 120 + grid->layout().cellH + 100);
  EXPECT_EQ(grid->ImFolderN(1)->leftTwips(), 100 + grid->layout().cellW + 100);
  // After Show the first cell is the selected one, drawn with a border.
  EXPECT_EQ(grid->ImFolderN(0)->borderStyle(), 1);
  EXPECT_EQ(grid->imIndex, 0);
  EXPECT_EQ(prompts.count(), 0u);
  // The tooltip starts with the 1-based position and the file name.
  EXPECT_EQ(grid->ImFolderN(9)->toolTip().left(16), "10  [p010.bmp], ");
}

TEST_F(FolderViewTest, WalksThrough120FilesPageByPage) {
  writePictures(120);
  open();
  struct Step {
    int button;
    const char* label;
    const char* first;
    const char* buttons;
  };
  // A page never runs past either end: Next from 57-112 would reach 168, so it is pulled back to
  // start at 120 - 56 + 1 = 65; Previous from 65 gives 9-64, and Previous from 9 would start below
  // 1, so it returns to 1-56.
  const Step steps[] = {
      {frmFolderView::Show, "<1-56 of 120>", "p001.bmp", "S-NCHA"},
      {frmFolderView::Next, "<57-112 of 120>", "p057.bmp", "SPNCHA"},
      {frmFolderView::Next, "<65-120 of 120>", "p065.bmp", "SP-CHA"},
      {frmFolderView::Previous, "<9-64 of 120>", "p009.bmp", "SPNCHA"},
      {frmFolderView::Previous, "<1-56 of 120>", "p001.bmp", "S-NCHA"},
  };
  for (const Step& step : steps) {
    press(step.button);
    EXPECT_EQ(grid->lblFile()->text(), step.label);
    EXPECT_EQ(firstCellFile(), step.first) << step.label;
    EXPECT_EQ(buttons(), step.buttons) << step.label;
    EXPECT_EQ(visibleCells(), 56);
  }
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(FolderViewTest, AStoppedLoadKeepsItsPicturesAndNextGoesOn) {
  writePictures(40);
  open();
  grid->udnFiles()->setValue(10);
  grid->udnFiles_UpClick();  // 10 stays 10
  ASSERT_EQ(grid->txtAmount()->text(), "10");
  press(frmFolderView::Show);
  ASSERT_EQ(grid->lblFile()->text(), "<1-10 of 40>");

  // While Next loads, its own button stops it before the eighth picture; O and C do nothing.
  int yields = 0;
  // By the eighth yield seven pictures have loaded; only Next, acting as stop, is enabled and
  // closing is blocked.
  grid->setEventYield([&] {
    if (++yields != 8) return;
    EXPECT_TRUE(grid->isLoading());
    EXPECT_EQ(buttons(), "--N---");
    EXPECT_FALSE(grid->cmdQueryClose()->isEnabled());
    grid->Form_KeyDown(Qt::Key_O);
    grid->Form_KeyDown(Qt::Key_C);
    grid->Form_KeyDown(Qt::Key_B);  // colours still change
    grid->cmdFunction(frmFolderView::Next)->click();
  });
  // The stopped load leaves seven cells, p011 to p017, while the range label still shows the page
  // before it.
  press(frmFolderView::Next);
  EXPECT_EQ(visibleCells(), 7);
  EXPECT_EQ(firstCellFile(), "p011.bmp");
  EXPECT_EQ(grid->lblFile()->text(), "<1-10 of 40>");  // the old range
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Loading interrupted, click play to restart...");
  EXPECT_EQ(prompts.last().icon, PromptIcon::Information);
  EXPECT_FALSE(grid->isLoading());
  EXPECT_TRUE(grid->cmdQueryClose()->isEnabled());
  EXPECT_TRUE(enabled(frmFolderView::Open));
  // The stored colour reads 0 after the B key pressed during the load.
  EXPECT_EQ(Settings.FolderViewBg, "0");

  // Next starts at the first picture not loaded.
  grid->setEventYield({});
  // Next resumes at the first picture not loaded, p018, and fills a whole page of ten: 18 to 27.
  press(frmFolderView::Next);
  EXPECT_EQ(firstCellFile(), "p018.bmp");
  EXPECT_EQ(grid->lblFile()->text(), "<18-27 of 40>");
  EXPECT_EQ(visibleCells(), 10);
}

TEST_F(FolderViewTest, EscStopsALoadAndClosesWhenIdle) {
  writePictures(12);
  open();
  int yields = 0;
  grid->setEventYield([&] {
    // Escape during the third yield stops the load with two pictures shown and one prompt raised.
    if (++yields == 3) grid->Form_KeyDown(Qt::Key_Escape);
  });
  press(frmFolderView::Show);
  EXPECT_EQ(visibleCells(), 2);
  ASSERT_EQ(prompts.count(), 1u);
  grid->show();
  // With no load running, Escape hides the grid and hands the active form back.
  grid->Form_KeyDown(Qt::Key_Escape);
  EXPECT_FALSE(grid->isVisible());
  EXPECT_EQ(strActiveForm, "MDIFormMain");
}

TEST_F(FolderViewTest, AFileDeletedBeforeItsTurnEndsThePage) {
  writePictures(8);
  open();
  // The file list was read when the grid opened, so it still counts 8; loading stops at the
  // missing fifth file with an Error 53 prompt and four cells.
  ASSERT_TRUE(QFile::remove(path(QStringLiteral("p005.bmp"))));
  press(frmFolderView::Show);
  EXPECT_EQ(visibleCells(), 4);
  EXPECT_EQ(grid->lblFile()->text(), "<1-8 of 8>");
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.contains("Error 53")) << prompts.last().text.toStdString();
  EXPECT_FALSE(grid->isLoading());
}

TEST_F(FolderViewTest, ACorruptPictureLeavesItsCellEmptyAndTheRestLoads) {
  writeBmp(QStringLiteral("a.bmp"));
  writeBytes(QStringLiteral("b.bmp"), "BM this is no bitmap at all");
  writeBmp(QStringLiteral("c.bmp"));
  open();
  press(frmFolderView::Show);
  // The corrupt file's cell still shows, only without a picture, and no prompt is raised.
  EXPECT_EQ(visibleCells(), 3);
  EXPECT_TRUE(grid->ImFolderN(0)->hasPicture());
  EXPECT_FALSE(grid->ImFolderN(1)->hasPicture());
  EXPECT_TRUE(grid->ImFolderN(2)->hasPicture());
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(FolderViewTest, PicturesFitTheirCellWithoutCentring) {
  writeBmp(QStringLiteral("a_portrait.bmp"), {30, 60});
  writeBmp(QStringLiteral("b_wide.bmp"), {1600, 600});
  writeBmp(QStringLiteral("c_small.bmp"), {8, 6});
  open();
  grid->udnFiles()->setValue(1);
  grid->udnFiles_DownClick();  // 1 stays 1
  press(frmFolderView::Show);
  // One cell of 15160 x 10100 twips at 100, 120.
  FolderCell* cell = grid->ImFolderN(0);
  // One cell takes the picture area less the margins: 15360 - 2 x 100 = 15160 wide and 10320 - 120
  // - 100 = 10100 high.
  EXPECT_EQ(cell->leftTwips(), 100);
  EXPECT_EQ(cell->topTwips(), 120);
  // The 30 x 60 portrait is bound by height: 10100 high and 5050 wide, placed at the cell's corner
  // rather than centred.
  EXPECT_DOUBLE_EQ(cell->heightTwips(), 10100);
  EXPECT_DOUBLE_EQ(cell->widthTwips(), 5050);
  // The scale is 10100 twips / 15 per pixel / 60 pixels = 11.222, shown as 1122.2%.
  EXPECT_EQ(cell->toolTip().section(QStringLiteral(", Size: "), 1), "1122.2%");

  grid->cmdFunction_Click(frmFolderView::Next);
  // The 1600 x 600 picture is bound by width: 15160 wide, 15160 x 600 / 1600 = 5685 high, and
  // 15160 / 15 / 1600 = 63.2%.
  EXPECT_DOUBLE_EQ(cell->widthTwips(), 15160);
  EXPECT_DOUBLE_EQ(cell->heightTwips(), 5685);
  EXPECT_EQ(cell->toolTip().section(QStringLiteral(", Size: "), 1), "63.2%");
}

TEST_F(FolderViewTest, CellClicksToggleTheSelection) {
  writePictures(5);
  open();
  press(frmFolderView::Show);
  grid->ImFolderN_Click(3);
  EXPECT_EQ(grid->imIndex, 3);
  EXPECT_EQ(grid->ImFolderN(0)->borderStyle(), 0);
  EXPECT_EQ(grid->ImFolderN(3)->borderStyle(), 1);
  // Clicking the selected cell again clears its border without clearing imIndex.
  grid->ImFolderN_Click(3);
  EXPECT_EQ(grid->ImFolderN(3)->borderStyle(), 0);
  EXPECT_EQ(grid->imIndex, 3);  // the commands still act on it
}

TEST_F(FolderViewTest, CopyPicturePutsTheWholePictureOnTheClipboard) {
  writeBmp(QStringLiteral("a.bmp"), {40, 30});
  writeJpeg(QStringLiteral("big.jpg"), 2400, 1800);
  open();
  grid->udnFiles()->setValue(2);
  grid->udnFiles_UpClick();
  press(frmFolderView::Show);
  FolderCell* cell = grid->ImFolderN(1);
  ASSERT_TRUE(cell->hasPicture());
  EXPECT_TRUE(cell->picture().isReduced());  // shown from a copy decoded at its cell's size
  grid->ImFolderN_Click(1);
  // Copy picture reads the file again at full size for the clipboard and leaves the cell's reduced
  // copy as it is.
  press(frmFolderView::CopyPicture);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(2400, 1800));
  EXPECT_TRUE(cell->picture().isReduced());
  EXPECT_EQ(prompts.count(), 0u);

  // The file changed since it was shown: reported, never copied in its place.
  QGuiApplication::clipboard()->clear();
  // Rewriting the file at 300 x 200 makes it differ from the picture shown, so the next copy
  // raises Error 75 and leaves the clipboard empty.
  writeJpeg(QStringLiteral("big.jpg"), 300, 200);
  press(frmFolderView::CopyPicture);
  EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.contains("Error 75"));
}

TEST_F(FolderViewTest, CopyViewUsesTheScreenWithoutItsTop80Rows) {
  QImage screen(200, 300, QImage::Format_RGB32);
  screen.fill(Qt::white);
  // The top 80 rows are red so the copy can be checked for having dropped them.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x) screen.setPixelColor(x, y, Qt::red);
  bool borderDuringGrab = true;
  writePictures(3);
  open();
  press(frmFolderView::Show);
  // The grabber records whether the first cell's border was drawn at the moment of the grab.
  setScreenGrabber([&] {
    borderDuringGrab = grid->ImFolderN(0)->borderStyle() == 1;
    return screen;
  });
  grid->ImFolderN_Click(0);  // deselected; Copy view gives the border back
  press(frmFolderView::CopyView);
  const QImage copied = QGuiApplication::clipboard()->image();
  // The copy keeps the screen's size: rows 80 to 299 move up to rows 0 to 219 and the last 80 rows
  // are black.
  ASSERT_EQ(copied.size(), QSize(200, 300));
  EXPECT_EQ(copied.pixelColor(10, 0), QColor(Qt::white));
  EXPECT_EQ(copied.pixelColor(10, 219), QColor(Qt::white));
  EXPECT_EQ(copied.pixelColor(10, 220), QColor(Qt::black));
  EXPECT_FALSE(borderDuringGrab);
  // The border is hidden while grabbing and drawn again afterwards, even though the cell had been
  // deselected.
  EXPECT_EQ(grid->ImFolderN(0)->borderStyle(), 1);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Captured current view to clipboard.");
}

TEST_F(FolderViewTest, OpenStartsInTheClipboardsFolderAndResetsTheGrid) {
  writePictures(3);
  QTemporaryDir other;
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(other.filePath(QStringLiteral("x.bmp")), "BMP"));
  open();
  press(frmFolderView::Show);
  ASSERT_EQ(visibleCells(), 3);

  // The spaces and newline around the clipboard path are trimmed, and the picker opens there with
  // a slash added.
  QGuiApplication::clipboard()->setText(QStringLiteral("  ") + other.path() + QStringLiteral("\n"));
  prompts.answerFolder(other.path());
  press(frmFolderView::Open);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().kind, ScriptedPrompts::Kind::Folder);
  EXPECT_EQ(prompts.last().text, other.path() + "/");
  // Choosing a different folder empties the grid and recounts its files: one in other.
  EXPECT_EQ(visibleCells(), 0);
  EXPECT_EQ(grid->lblFile()->text(), "<0/0>");
  EXPECT_TRUE(grid->lblInfo()->text().contains("Files found: [ 1 ]"));
  EXPECT_EQ(buttons(), "S-----");

  // Cancelled: the folder and the page stay.
  press(frmFolderView::Show);
  press(frmFolderView::Open);
  EXPECT_EQ(visibleCells(), 1);
  EXPECT_EQ(grid->FileList().path(), other.path());

  // Other clipboard text: the picker starts in the browser's folder.
  QGuiApplication::clipboard()->setText(QStringLiteral("no folder"));
  // Clipboard text that names no folder starts the picker in the browser's folder; choosing the
  // folder already open does not reset the grid.
  prompts.answerFolder(other.path());
  press(frmFolderView::Open);
  EXPECT_EQ(prompts.last().text, dir.path() + "/");
  EXPECT_EQ(visibleCells(), 1);  // the same folder keeps its page
}

TEST_F(FolderViewTest, OpenWithShiftTakesTheChosenFilesFolder) {
  QTemporaryDir other;
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(other.filePath(QStringLiteral("x.bmp")), "BMP"));
  open();
  // With Shift held, O asks for a file instead of a folder and takes the file's folder, which
  // enables Show.
  platform.keys.shift = true;
  prompts.answerFiles({other.filePath(QStringLiteral("x.bmp"))});
  grid->Form_KeyDown(Qt::Key_O);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().kind, ScriptedPrompts::Kind::Files);
  EXPECT_EQ(prompts.last().title, "Select a file to show folder...");
  EXPECT_EQ(grid->FileList().path(), other.path() + "/");
  EXPECT_TRUE(enabled(frmFolderView::Show));
}

TEST_F(FolderViewTest, SelectShowsTheFileInTheBrowserAndCloses) {
  writePictures(4);
  ASSERT_NE(browser(), nullptr);
  open();
  grid->show();
  press(frmFolderView::Show);
  grid->ImFolderN_Click(2);
  // A is the Select key: it hands the third file to the browser, which shows it, and the grid
  // closes.
  grid->Form_KeyDown(Qt::Key_A);
  EXPECT_FALSE(grid->isVisible());
  EXPECT_EQ(strSelFileName, "p003.bmp");
  EXPECT_TRUE(shown().contains(fileLabel(QStringLiteral("p003.bmp"))));
  EXPECT_EQ(strActiveForm, "MDIFormMain");
}
