/*
 * Tests the folder grid's arithmetic and its page decoder. This covers the grid shape for each
 * page size, cell sizes and positions in twips, fitting a picture into a cell, paging starts and
 * enabled states, the tooltip and info texts, and the folder dialog answered by `ScriptedPrompts`.
 * `FolderPageDecoder` decodes a page's paths at cell size, optionally on a thread pool and under a
 * `DecodeBudget`. Each result is fetched by index with `take`, once. The decoder tests also check
 * that destroying a decoder drains its pool and releases waits on the budget.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include "browser/FolderBrowser.h"
#include "browser/FolderGridLayout.h"
#include "browser/FolderPageDecoder.h"
#include "browser/FolderPaging.h"
#include "pictures/DecodeBudget.h"
#include "support/ScriptedPrompts.h"

// For every page size from 1 to 56, rows and columns follow the table, columns are equal to rows
// or one more, and the grid holds at least `n` cells. The count of 56 confirms the table has no
// gaps.
TEST(FolderGridLayout, RowsAndColumnsForEveryPageSize) {
  struct Range {
    int from, to, rows, cols;
  };
  const Range table[] = {
      {1, 1, 1, 1},   {2, 2, 1, 2},   {3, 3, 1, 3},   {4, 4, 2, 2},   {5, 6, 2, 3},
      {7, 8, 2, 4},   {9, 12, 3, 4},  {13, 15, 3, 5}, {16, 20, 4, 5}, {21, 24, 4, 6},
      {25, 30, 5, 6}, {31, 35, 5, 7}, {36, 42, 6, 7}, {43, 48, 6, 8}, {49, 56, 7, 8},
  };
  int covered = 0;
  for (const Range& r : table) {
    for (int n = r.from; n <= r.to; ++n) {
      const FolderGridLayout layout = subCalcGridSize(n);
      EXPECT_EQ(layout.rows, r.rows) << "n = " << n;
      EXPECT_EQ(layout.cols, r.cols) << "n = " << n;
      EXPECT_GE(layout.rows * layout.cols, n);
      ++covered;
    }
  }
  EXPECT_EQ(covered, 56);
}

// Width: (15360 − 900) / 8 = 1807.5, giving 1808. Height: 9500 / 7 = 1357.14, giving 1357. Cells
// begin at left 100 and top 120 and step by their length plus 100, so column 8 sits at 100 + 7 ×
// 1908 = 13456 and row 7 at 120 + 6 × 1457 = 8862.
TEST(FolderGridLayout, WorkedExampleOnA1024x768Screen) {
  // 1024 x 768 pixels: a picture area of 15360 x 10320 twips.
  const FolderGridLayout full = subCalcCellSize(15360, 10320, 56);
  EXPECT_EQ(full.rows, 7);
  EXPECT_EQ(full.cols, 8);
  EXPECT_EQ(full.cellW, 1808);  // 1807.5, half to the even neighbour
  EXPECT_EQ(full.cellH, 1357);  // 1357.14
  EXPECT_EQ(fctGetCellLeft(full, 8), 13456);
  EXPECT_EQ(fctGetCellTop(full, 7), 8862);
  EXPECT_EQ(fctGetCellLeft(full, 1), 100);
  EXPECT_EQ(fctGetCellTop(full, 1), 120);

  // A single cell leaves 200 twips of width and 220 of height, one 100-twip gap fewer per side
  // than in the 8 × 7 grid's 900 and 820.
  const FolderGridLayout one = subCalcCellSize(15360, 10320, 1);
  EXPECT_EQ(one.cellW, 15160);
  EXPECT_EQ(one.cellH, 10100);
}

// 15352 − 900 = 14452, and 14452 / 8 = 1806.5. 15368 − 900 = 14468, and 14468 / 8 = 1808.5.
TEST(FolderGridLayout, CellLengthsRoundHalfToEven) {
  // (W - 900) / 8 = 1806.5 rounds down to the even 1806.
  EXPECT_EQ(subCalcCellSize(15352, 10320, 56).cellW, 1806);
  EXPECT_EQ(subCalcCellSize(15368, 10320, 56).cellW, 1808);  // 1808.5
  // Screens wider than 16-bit twips still lay out.
  const FolderGridLayout wide = subCalcCellSize(3840 * 15, 2160 * 15 - 1200, 56);
  EXPECT_EQ(wide.cellW, 7088);  // 7087.5
  EXPECT_GT(fctGetCellLeft(wide, 8), 32767);
}

// The scale is the smaller of the two ratios of cell to picture. For 3000 × 6000 that is min(0.6,
// 0.225), giving 675 × 1350. For 300 × 150 it is min(6, 9), giving 1800 × 900.
TEST(FolderGridLayout, FitKeepsTheTopLeftAndTheProportions) {
  // A portrait picture in a landscape cell fills the cell's height.
  FittedSize f = fitIntoCell(1800, 1350, 3000, 6000);
  EXPECT_DOUBLE_EQ(f.height, 1350);
  EXPECT_DOUBLE_EQ(f.width, 675);
  // A picture of the cell's proportions fills the cell's width.
  f = fitIntoCell(1800, 1350, 60000, 45000);
  EXPECT_DOUBLE_EQ(f.width, 1800);
  EXPECT_DOUBLE_EQ(f.height, 1350);
  // A small picture is enlarged.
  f = fitIntoCell(1800, 1350, 300, 150);
  EXPECT_DOUBLE_EQ(f.width, 1800);
  EXPECT_DOUBLE_EQ(f.height, 900);
  // Nothing to fit.
  f = fitIntoCell(1800, 1350, 0, 0);
  EXPECT_EQ(f.width, 0);
}

// Zero, 57, empty, negative and non-numeric text all give 56. The optional flag reports whether
// the text was valid.
TEST(FolderPaging, PageSizeTextOutsideOneTo56BecomesTheDefault) {
  const std::pair<const char*, int> cases[] = {{"1", 1},   {"56", 56}, {"12", 12}, {"0", 56},
                                               {"57", 56}, {"", 56},   {"ab", 56}, {"-3", 56}};
  for (const auto& [text, size] : cases) EXPECT_EQ(fctValidPageSize(QString::fromLatin1(text)), size) << text;
  bool valid = true;
  fctValidPageSize(QStringLiteral("x"), &valid);
  EXPECT_FALSE(valid);
}

// The next start from a cursor of 112 would leave only 8 files, so the page is filled from the
// end: 120 − 56 = 64. Previous goes from that page back to 8 and from the page starting at 8 to 0,
// never below. Previous is enabled only once the cursor has passed the first page, and next while
// files remain after the last shown.
TEST(FolderPaging, WalkThrough120FilesWithPagesOf56) {
  const int n = 120, size = 56;
  // Show: 1 to 56, the cursor after the page.
  int start = 0, cursor = 56, last = 56;
  EXPECT_EQ(fctPageRangeText(start, size, n), "<1-56 of 120>");
  EXPECT_FALSE(fctPreviousEnabled(cursor, size));
  EXPECT_TRUE(fctNextEnabled(last, n));
  // Next: 57 to 112.
  start = fctNextPageStart(cursor, size, n);
  EXPECT_EQ(start, 56);
  cursor = 112, last = 112;
  EXPECT_EQ(fctPageRangeText(start, size, n), "<57-112 of 120>");
  EXPECT_TRUE(fctPreviousEnabled(cursor, size));
  EXPECT_TRUE(fctNextEnabled(last, n));
  // Next: filled up from the end, 65 to 120; the cursor stays on the last file.
  start = fctNextPageStart(cursor, size, n);
  EXPECT_EQ(start, 64);
  cursor = 119, last = 120;
  EXPECT_EQ(fctPageRangeText(start, size, n), "<65-120 of 120>");
  EXPECT_FALSE(fctNextEnabled(last, n));
  // Previous: 9 to 64.
  start = fctPreviousPageStart(cursor, size, last, n);
  EXPECT_EQ(start, 8);
  cursor = 64, last = 64;
  // Previous again: the first page.
  EXPECT_EQ(fctPreviousPageStart(cursor, size, last, n), 0);
}

// The sum of the first two arguments, capped at the last index: 8 + 5 gives 9 of 10. No files
// gives −1.
TEST(FolderPaging, CursorStaysOnTheLastFile) {
  EXPECT_EQ(fctPageCursorAt(0, 0, 10), 0);
  EXPECT_EQ(fctPageCursorAt(3, 4, 10), 7);
  EXPECT_EQ(fctPageCursorAt(8, 5, 10), 9);
  EXPECT_EQ(fctPageCursorAt(0, 0, 0), -1);
}

// The scale appears only when a pointer is given. The info line adds a final '/' except to the
// root and writes that path to the tag. An empty path gives `Path: <not selected>` and an empty
// tag.
TEST(FolderPaging, Texts) {
  const double scale = 18.5;
  EXPECT_EQ(fctCellTooltip(3, QStringLiteral("beach.jpg"), QStringLiteral("245.13 KB"), &scale),
            "3  [beach.jpg], 245.13 KB, Size: 18.5%");
  EXPECT_EQ(fctCellTooltip(4, QStringLiteral("bad.jpg"), QStringLiteral("1 KB"), nullptr), "4  [bad.jpg], 1 KB");

  QString tag;
  EXPECT_EQ(fctFolderInfoLine(QStringLiteral("/pics"), 120, QStringLiteral("Supported files"), &tag),
            "Path: [ /pics/ ]      Files found: [ 120 ]  -  Supported files");
  EXPECT_EQ(tag, "/pics/");
  EXPECT_EQ(fctFolderInfoLine(QStringLiteral("/"), 0, QStringLiteral("*.gif"), &tag),
            "Path: [ / ]      Files found: [ 0 ]  -  *.gif");
  EXPECT_EQ(tag, "/");
  EXPECT_EQ(fctFolderInfoLine(QString(), 0, QStringLiteral("*.gif"), &tag), "Path: <not selected>");
  EXPECT_TRUE(tag.isEmpty());
}

// The prompt shows the start folder with one final '/', and an empty start folder shows `/`. With
// no scripted answer the dialog counts as cancelled and gives an empty string.
TEST(FolderBrowser, AsksWithTheTitleAndTheStartFolderEndingInASlash) {
  QTemporaryDir dir;
  ScriptedPrompts prompts;
  prompts.answerFolder(dir.path());
  EXPECT_EQ(fctBrowseForFolder(nullptr, QStringLiteral("/tmp")), dir.path());
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().kind, ScriptedPrompts::Kind::Folder);
  EXPECT_EQ(prompts.last().title, "Select a registered file folder:");
  EXPECT_EQ(prompts.last().text, "/tmp/");

  // Cancel, an empty start folder and the root.
  EXPECT_EQ(fctBrowseForFolder(nullptr, QString()), "");
  EXPECT_EQ(prompts.last().text, "/");
  prompts.answerFolder(QStringLiteral("/"));
  EXPECT_EQ(fctBrowseForFolder(nullptr, QStringLiteral("/tmp/")), "/");
  EXPECT_EQ(prompts.last().text, "/tmp/");
}

// Leading and trailing blanks stay in the chosen name, and a start path longer than 300 characters
// is shown whole.
TEST(FolderBrowser, KeepsPathsWhole) {
  // Blanks belong to a Linux folder's name, and long paths are ordinary.
  QTemporaryDir dir;
  const QString spaced = dir.filePath(QStringLiteral(" holiday "));
  ASSERT_TRUE(QDir().mkpath(spaced));
  QString deep = dir.path();
  while (deep.size() < 300) deep += QStringLiteral("/a_rather_long_folder_name");
  ASSERT_TRUE(QDir().mkpath(deep));

  ScriptedPrompts prompts;
  prompts.answerFolder(spaced);
  EXPECT_EQ(fctBrowseForFolder(nullptr, deep), spaced);
  EXPECT_EQ(prompts.last().text, deep + "/");

  // A choice that is no folder gives nothing.
  prompts.answerFolder(dir.filePath(QStringLiteral("missing")));
  EXPECT_EQ(fctBrowseForFolder(nullptr, dir.path()), "");
}

namespace {

class FolderPageDecoding : public ::testing::Test {
 protected:
  // Saves a filled picture of the given size; `format` selects the encoder and defaults to JPEG.
  QString write(const QString& name, QSize size, const char* format = "JPEG") {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, format));
    return path;
  }
  QTemporaryDir dir;
};

}  // namespace

// At 15 twips per pixel the cells are about 120 × 90 pixels, so the 4000 × 3000 picture decodes to
// roughly that width. Its natural size is still reported, and the full picture is read again from
// the file.
TEST_F(FolderPageDecoding, DecodesAtCellSizeAndKeepsTheNaturalSize) {
  const QString big = write(QStringLiteral("big.jpg"), {4000, 3000});
  const QString small = write(QStringLiteral("small.bmp"), {20, 10}, "BMP");
  // Cells of 1808 x 1357 twips (120 x 90 pixels).
  FolderPageDecoder decoder({big, small}, 1808, 1357, 1.0);
  const FolderPageDecoder::Result first = decoder.take(0);
  ASSERT_FALSE(first.error.has_value());
  EXPECT_EQ(first.picture.naturalSize(), QSize(4000, 3000));
  EXPECT_LE(first.picture.image().width(), 121);
  EXPECT_GE(first.picture.image().width(), 100);
  const FolderPageDecoder::Result second = decoder.take(1);
  ASSERT_FALSE(second.error.has_value());
  EXPECT_EQ(second.picture.image().size(), QSize(20, 10));  // never decoded larger
  // The whole picture is read again on demand, from the same file.
  EXPECT_EQ(first.picture.readFullImage().size(), QSize(4000, 3000));
  EXPECT_TRUE(first.picture.isReduced());
}

// A missing file reports 53 and a corrupt one 481. An empty path gives neither an error nor a
// picture, and a second `take` of the same index gives a null picture.
TEST_F(FolderPageDecoding, ReportsEachFailureWithItsCell) {
  const QString good = write(QStringLiteral("good.jpg"), {64, 48});
  const QString corrupt = dir.filePath(QStringLiteral("corrupt.jpg"));
  QFile file(corrupt);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\xFF\xD8\xFF not really a picture");
  file.close();
  FolderPageDecoder decoder({dir.filePath(QStringLiteral("gone.jpg")), corrupt, QString(), good}, 900, 600, 1.0);
  const FolderPageDecoder::Result gone = decoder.take(0);
  ASSERT_TRUE(gone.error.has_value());
  EXPECT_EQ(gone.error->number, 53);
  const FolderPageDecoder::Result broken = decoder.take(1);
  ASSERT_TRUE(broken.error.has_value());
  EXPECT_EQ(broken.error->number, 481);
  const FolderPageDecoder::Result none = decoder.take(2);
  EXPECT_FALSE(none.error.has_value());
  EXPECT_TRUE(none.picture.isNull());
  EXPECT_FALSE(decoder.take(3).picture.isNull());
  // Each result is handed out once.
  EXPECT_TRUE(decoder.take(3).picture.isNull());
}

// The decoder is destroyed after one result with 38 pictures or more left. The pool has to finish
// within 10 seconds because pictures not yet begun are skipped.
TEST_F(FolderPageDecoding, AStoppedPageLeavesNothingBehind) {
  QStringList paths;
  for (int i = 0; i < 40; ++i) paths << write(QStringLiteral("p%1.jpg").arg(i), {640, 480});
  QThreadPool pool;
  pool.setMaxThreadCount(2);
  {
    FolderPageDecoder decoder(paths, 900, 600, 1.0, &pool);
    EXPECT_FALSE(decoder.take(0).picture.isNull());
  }
  // The pictures not begun are skipped, so the pool empties quickly.
  EXPECT_TRUE(pool.waitForDone(10000));
}

// A budget of 1 is smaller than any one picture, yet each is decoded in turn, and nothing stays in
// flight afterwards.
TEST_F(FolderPageDecoding, ABudgetSmallerThanOnePictureStillDecodesThePageOneAtATime) {
  QStringList paths;
  for (int i = 0; i < 6; ++i) paths << write(QStringLiteral("p%1.bmp").arg(i), {400, 300}, "BMP");
  QThreadPool pool;
  pool.setMaxThreadCount(4);
  DecodeBudget budget(1);
  {
    FolderPageDecoder decoder(paths, 900, 600, 1.0, &pool, &budget);
    for (int i = 0; i < paths.size(); ++i) {
      const FolderPageDecoder::Result result = decoder.take(i);
      ASSERT_FALSE(result.error.has_value()) << i;
      EXPECT_EQ(result.picture.naturalSize(), QSize(400, 300));
    }
  }
  EXPECT_TRUE(pool.waitForDone(10000));
  EXPECT_EQ(budget.inFlight(), 0);
}

// The outside ticket holds the whole budget, so the decoder's jobs wait on it. Destroying the
// decoder must end those waits, leaving only the outside ticket in flight.
TEST_F(FolderPageDecoding, AStoppedPageReleasesTheDecodesWaitingForMemory) {
  QStringList paths;
  for (int i = 0; i < 8; ++i) paths << write(QStringLiteral("p%1.jpg").arg(i), {640, 480});
  QThreadPool pool;
  pool.setMaxThreadCount(4);
  DecodeBudget budget(1);
  std::optional<DecodeBudget::Ticket> elsewhere = budget.acquire(1);  // another page's decode
  {
    FolderPageDecoder decoder(paths, 900, 600, 1.0, &pool, &budget);
    while (budget.waiting() == 0) QThread::yieldCurrentThread();
  }
  EXPECT_TRUE(pool.waitForDone(10000));
  EXPECT_EQ(budget.waiting(), 0);
  EXPECT_EQ(budget.inFlight(), 1);
}

// 1808 × 1357 twips is 120.53 × 90.47 pixels. The 4000 × 3000 fit is 120.53 × 90.4, rounded up to
// 121 × 91, and doubling the device pixel ratio doubles it before rounding. A 1000 × 4000 picture
// in 120 × 90 gives 22.5 × 90, so 23 × 90. An empty natural size gives an empty size.
TEST(FolderPageDecodeSize, FollowsTheFitAndTheDevicePixels) {
  EXPECT_EQ(cellDecodeSize({4000, 3000}, 1808, 1357, 1.0), QSize(121, 91));
  EXPECT_EQ(cellDecodeSize({4000, 3000}, 1808, 1357, 2.0), QSize(242, 181));
  EXPECT_EQ(cellDecodeSize({1000, 4000}, 1800, 1350, 1.0), QSize(23, 90));
  EXPECT_TRUE(cellDecodeSize({}, 1800, 1350, 1.0).isEmpty());
}
