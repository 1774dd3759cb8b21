/*
 * Exercises the batch conversion helpers at two levels. The pure helpers are checked with tables
 * of inputs: the fit-size arithmetic, the list of effect names offered for batch use, the output
 * extension and collision-free target names. subBatchProcessFile is then run end to end. Source
 * pictures are saved with Qt into a per-test temporary folder, a BatchJob is run on them, and the
 * output is read back to check its real format, size and pixels. Failure cases expect AppError and
 * then list the folder to prove no output file was left behind.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>

#include "core/AppError.h"
#include "effects/BatchEffects.h"

namespace {

// Converts from UTF-8 so names holding a degree sign compare exactly against the QStrings the
// helpers return.
QString str(const char* text) { return QString::fromUtf8(text); }

// The expected sizes follow scaling by the smaller of the two ratios: 1000x500 into 350x260 takes
// min(0.35, 0.52) = 0.35, giving 350x175. 400x800 takes min(0.875, 0.325) = 0.325, giving 130x260.
// 700x353 at 0.5 gives 176.5, which rounds to the even 176.
TEST(BatchFitSize, FitsIntoTheMaximumKeepingTheProportions) {
  const struct {
    int w, h, maxW, maxH, outW, outH;
  } cases[] = {
      {1000, 500, 350, 260, 350, 175},                              // limited by its width
      {400, 800, 350, 260, 130, 260},                               // limited by its height
      {100, 50, 350, 260, 350, 175},                                // a small picture is enlarged
      {700, 353, 350, 260, 350, 176},                               // 176.5: half to even
      {700, 355, 350, 260, 350, 178},                               // 177.5: half to even
      {700, 520, 350, 260, 350, 260},                               // same proportions
      {10000, 1, 350, 260, 350, 1},                                 // never below one pixel
      {1, 10000, 75, 55, 1, 55},       {0, 0, 350, 260, 260, 260},  // an empty picture counts as 1 x 1
  };
  // The source size is streamed into the failure message so a failing row can be told apart.
  for (const auto& c : cases)
    EXPECT_EQ(fctBatchFitSize(QSize(c.w, c.h), c.maxW, c.maxH), QSize(c.outW, c.outH)) << c.w << "x" << c.h;
  // A zero or negative maximum on either side gives an empty size instead of a scaled one.
  EXPECT_TRUE(fctBatchFitSize(QSize(100, 100), 0, 260).isEmpty());
  EXPECT_TRUE(fctBatchFitSize(QSize(100, 100), 350, -1).isEmpty());
}

// The full table holds separators and the edge effects. The offered list starts with "<no effect>"
// and leaves out every name beginning with "Edge". So 39 table names plus one entry, minus the
// dropped ones, come to 38.
TEST(BatchEffectList, ListsTheTableWithSeparatorsAndWithoutEdges) {
  const QStringList names = fctBatchEffectNames();
  ASSERT_EQ(names.size(), 39);
  EXPECT_EQ(names[0], str("-----------------"));
  EXPECT_EQ(names[21], str("Edge Horizontal"));
  EXPECT_EQ(names[38], str("TV Scanlines"));

  const QStringList list = fctBatchEffectListEntries();
  ASSERT_EQ(list.size(), 38);
  const struct {
    int index;
    const char* text;
  } entries[] = {{0, "<no effect>"},
                 {1, "-----------------"},
                 {2, "Resize"},
                 {3, "Flip Horizontal"},
                 {9, "Rotate 90° cw"},
                 {11, "Rotate 90° ccw"},
                 {12, "-----------------"},
                 {13, "Invert"},
                 {14, "Colorise"},
                 {18, "Darken"},
                 {19, "-----------------"},
                 {20, "Blur"},
                 {22, "Soften"},
                 {23, "-----------------"},
                 {24, "Add Noise"},
                 {27, "Circelize"},
                 {34, "Modern Art"},
                 {37, "TV Scanlines"}};
  for (const auto& e : entries) EXPECT_EQ(list[e.index], str(e.text)) << e.index;
  for (const QString& name : list) EXPECT_FALSE(name.startsWith(str("Edge"))) << name.toStdString();

  // Every offered name except the placeholder and the separators must be accepted by
  // fctIsBatchEffect.
  for (const QString& name : list) {
    const bool applicable = name != str("<no effect>") && name != str("-----------------");
    EXPECT_EQ(fctIsBatchEffect(name), applicable) << name.toStdString();
  }
  // Edge effects are refused even though they are in the full table. Matching is case-sensitive,
  // so "resize" fails, and an empty name is refused.
  EXPECT_FALSE(fctIsBatchEffect(str("Edge Horizontal")));
  EXPECT_FALSE(fctIsBatchEffect(str("resize")));
  EXPECT_FALSE(fctIsBatchEffect(QString()));
}

TEST(BatchOutput, TypeAndNames) {
  // Only type 1 gives ".jpg"; 0 and -1 both fall back to ".bmp", and -1 does not select JPEG
  // writing.
  EXPECT_EQ(fctBatchOutputExtension(1), str(".jpg"));
  EXPECT_EQ(fctBatchOutputExtension(0), str(".bmp"));
  EXPECT_EQ(fctBatchOutputExtension(-1), str(".bmp"));
  EXPECT_FALSE(fctBatchWritesJpeg(-1));

  // taken stands in for the names already present in the output folder. next records each chosen
  // name, so the following call sees it as in use.
  QSet<QString> taken;
  const auto inUse = [&taken](const QString& name) { return taken.contains(name); };
  const auto next = [&](const char* entry) {
    const QString name = fctBatchTargetName(str(entry), str(".jpg"), inUse);
    taken.insert(name);
    return name;
  };
  // The old extension is dropped whatever its case, as with "a.JPEG". Clashes get " (2)", " (3)"
  // before the new extension. Only the last extension goes, so "holiday.tar.jpg" keeps ".tar".
  EXPECT_EQ(next("a.bmp"), str("a.jpg"));
  EXPECT_EQ(next("a.gif"), str("a (2).jpg"));
  EXPECT_EQ(next("a.JPEG"), str("a (3).jpg"));
  EXPECT_EQ(next("holiday.tar.jpg"), str("holiday.tar.jpg"));
  // A null in-use callback is accepted and gives the plain name.
  EXPECT_EQ(fctBatchTargetName(str("b.wmf"), str(".bmp"), nullptr), str("b.bmp"));
}

// Each test gets its own temporary directory, so output names never collide across tests.
class BatchProcessFile : public ::testing::Test {
 protected:
  QString path(const char* name) const { return dir.filePath(str(name)); }
  // The save is asserted so that a setup failure stops the test instead of surfacing as a
  // misleading pixel mismatch.
  void write(const QImage& image, const char* name, const char* format) {
    ASSERT_TRUE(image.save(path(name), format)) << name;
  }
  // Builds one pixel column per colour, each filled top to bottom, so resampling can be checked
  // column by column.
  static QImage columns(const std::initializer_list<QRgb>& colours, int height) {
    QImage image(int(colours.size()), height, QImage::Format_RGB32);
    int x = 0;
    for (QRgb c : colours) {
      for (int y = 0; y < height; ++y) image.setPixel(x, y, c);
      ++x;
    }
    return image;
  }
  QTemporaryDir dir;
};

TEST_F(BatchProcessFile, ResizeWritesTheFittedPictureThatDecodes) {
  QImage wide(1000, 500, QImage::Format_RGB32);
  wide.fill(qRgb(200, 40, 40));
  write(wide, "wide.jpg", "JPEG");
  QImage tall(400, 800, QImage::Format_RGB32);
  tall.fill(qRgb(40, 200, 40));
  write(tall, "tall.bmp", "BMP");

  BatchJob job;
  job.effect = str("Resize");
  job.maxWidth = 350;
  job.maxHeight = 260;
  job.fileType = 1;
  job.quality = 80;
  subBatchProcessFile(path("wide.jpg"), path("wide-out.jpg"), job);
  job.fileType = 0;
  subBatchProcessFile(path("tall.bmp"), path("tall-out.bmp"), job);

  // QImageReader reports the decoded format, which proves the encoding itself and not just the
  // file name.
  QImageReader jpeg(path("wide-out.jpg"));
  EXPECT_EQ(jpeg.format(), QByteArray("jpeg"));
  const QImage wideOut = jpeg.read();
  EXPECT_EQ(wideOut.size(), QSize(350, 175));
  // JPEG is lossy, so red is compared within 8; the bitmap below is compared exactly.
  EXPECT_NEAR(qRed(wideOut.pixel(349, 174)), 200, 8);
  QImageReader bmp(path("tall-out.bmp"));
  EXPECT_EQ(bmp.format(), QByteArray("bmp"));
  const QImage tallOut = bmp.read();
  EXPECT_EQ(tallOut.size(), QSize(130, 260));
  EXPECT_EQ(tallOut.pixel(129, 259), qRgb(40, 200, 40));
}

// With goodQuality off, 4x2 into 8x4 scales by exactly 2 both ways, so each source column fills
// two output columns. Checking x = 6 and 7 shows the last column is not lost.
TEST_F(BatchProcessFile, ResizeKeepsTheWholePictureUpToTheLastColumn) {
  // Four columns stretched to eight: each source column becomes two, the last one too.
  const QImage source = columns({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)}, 2);
  write(source, "stripes.bmp", "BMP");
  BatchJob job;
  job.effect = str("Resize");
  job.maxWidth = 8;
  job.maxHeight = 4;
  job.goodQuality = false;
  job.fileType = 0;
  subBatchProcessFile(path("stripes.bmp"), path("out.bmp"), job);
  const QImage out(path("out.bmp"));
  ASSERT_EQ(out.size(), QSize(8, 4));
  const QRgb expected[] = {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(0, 255, 0),
                           qRgb(0, 0, 255), qRgb(0, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 0)};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(out.pixel(x, 0), expected[x]) << x;
    EXPECT_EQ(out.pixel(x, 3), expected[x]) << x;
  }
}

TEST_F(BatchProcessFile, EffectsChangeThePictureAsTheirRoutinesDo) {
  QImage source = columns({qRgb(10, 20, 30), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)}, 2);
  write(source, "src.bmp", "BMP");
  BatchJob job;
  job.fileType = -1;  // no type chosen: a bitmap under ".bmp"

  job.effect = str("Invert");
  subBatchProcessFile(path("src.bmp"), path("inverted.bmp"), job);
  QFile written(path("inverted.bmp"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The first two bytes "BM" show a bitmap was written even with no type chosen.
  EXPECT_EQ(written.read(2), QByteArray("BM"));
  const QImage inverted(path("inverted.bmp"));
  // Inversion subtracts each part from 255: 255-10 = 245, 255-20 = 235, 255-30 = 225, and black
  // turns white.
  EXPECT_EQ(inverted.pixel(0, 0), qRgb(245, 235, 225));
  EXPECT_EQ(inverted.pixel(3, 1), qRgb(255, 255, 255));

  // Turning the 4x2 picture clockwise gives 2x4. The two-pixel first column becomes the top row,
  // so both (0,0) and (1,0) carry its colour. The bottom row comes from a black column.
  job.effect = str("Rotate 90° cw");
  subBatchProcessFile(path("src.bmp"), path("turned.bmp"), job);
  const QImage turned(path("turned.bmp"));
  ASSERT_EQ(turned.size(), QSize(2, 4));
  EXPECT_EQ(turned.pixel(1, 0), qRgb(10, 20, 30));
  EXPECT_EQ(turned.pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(turned.pixel(1, 3), qRgb(0, 0, 0));
}

// Four failures each throw AppError: content that is not a picture, a missing source, the
// placeholder instead of an effect, and an output folder that does not exist. The final listing
// shows only the two inputs, so none of them wrote a partial file.
TEST_F(BatchProcessFile, FailuresWriteNothing) {
  QFile bad(path("bad.jpg"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  bad.close();
  write(columns({qRgb(1, 2, 3)}, 1), "one.bmp", "BMP");
  BatchJob job;
  job.effect = str("Grayscale");
  EXPECT_THROW(subBatchProcessFile(path("bad.jpg"), path("bad-out.jpg"), job), AppError);
  EXPECT_THROW(subBatchProcessFile(path("missing.bmp"), path("missing-out.jpg"), job), AppError);
  job.effect = str("<no effect>");
  EXPECT_THROW(subBatchProcessFile(path("one.bmp"), path("one-out.jpg"), job), AppError);
  job.effect = str("Grayscale");
  EXPECT_THROW(subBatchProcessFile(path("one.bmp"), path("no-such-folder/one.jpg"), job), AppError);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), QStringList({str("bad.jpg"), str("one.bmp")}));
}

}  // namespace
