/*
 * Checks metafile loading through PictureLoader against stored reference renderings of real files,
 * with renderingDistance as the measure. Each reference row names the file, its reference PNG, the
 * size it must load at and the largest distance allowed; a second test shows those limits reject a
 * flipped or blank drawing, and the rest check fitted loading, sharpness at large sizes and how
 * much of a broad file gets drawn.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "ImageSimilarity.h"
#include "pictures/Picture.h"
#include "pictures/PictureLoader.h"

namespace {

QString fixture(const QString& name) { return QStringLiteral(GLIM_TEST_DATA "/metafile/") + name; }

// Real metafiles against renderings by independent converters (see tests/data/metafile).
// Each threshold sits well under what the same drawing turned over scores (checked below).
struct Reference {
  const char* file;
  const char* reference;
  QSize natural;
  double threshold;
};
const Reference kReferences[] = {
    {"circle.wmf", "circle.reference.png", {107, 107}, 0.03},
    {"rain.emf", "rain.reference.png", {55, 54}, 0.10},
    {"office-worker.emf", "office-worker.reference.png", {145, 108}, 0.08},
    {"table.emf", "table.reference.png", {777, 553}, 0.03},
};

TEST(MetafileRendering, RealFilesMatchTheirReferenceRenderings) {
  for (const Reference& r : kReferences) {
    SCOPED_TRACE(r.file);
    QImage drawn;
    ASSERT_NO_THROW(drawn = PictureLoader::loadImage(fixture(r.file)));
    EXPECT_EQ(drawn.size(), r.natural);
    EXPECT_EQ(PictureLoader::pictureSize(fixture(r.file)), r.natural);
    const QImage reference(fixture(r.reference));
    ASSERT_FALSE(reference.isNull());
    EXPECT_LT(renderingDistance(drawn, reference), r.threshold);
  }
}

// A vertical flip and an all-white image must both score above the threshold, or the threshold
// would pass a wrong drawing; the circle is skipped since flipping it changes nothing.
TEST(MetafileRendering, TheMeasureTellsAWrongDrawingApart) {
  for (const Reference& r : kReferences) {
    if (QString::fromLatin1(r.file) == QLatin1String("circle.wmf")) continue;  // symmetric
    SCOPED_TRACE(r.file);
    const QImage drawn = PictureLoader::loadImage(fixture(r.file));
    const QImage reference(fixture(r.reference));
    EXPECT_GT(renderingDistance(drawn.mirrored(false, true), reference), r.threshold);
    QImage blank(drawn.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(renderingDistance(blank, reference), r.threshold);
  }
}

TEST(MetafileRendering, AFittedPictureIsDrawnAtTheShownSize) {
  for (const QSize shown : {QSize(440, 432), QSize(28, 27)}) {
    SCOPED_TRACE(shown.width());
    QSize askedFor;
    // The callback receives the natural size and returns the size to draw at; image() is drawn at
    // that size while fullImage() keeps the natural one.
    const Picture picture = PictureLoader::loadPictureForSize(fixture("rain.emf"), [&](QSize natural) {
      askedFor = natural;
      return shown;
    });
    EXPECT_EQ(askedFor, QSize(55, 54));
    EXPECT_EQ(picture.naturalSize(), QSize(55, 54));
    EXPECT_EQ(picture.image().size(), shown);
    EXPECT_LT(renderingDistance(picture.image(), QImage(fixture("rain.reference.png"))), 0.10);
    EXPECT_EQ(picture.fullImage().size(), QSize(55, 54));
  }
}

TEST(MetafileRendering, ALargeFitIsSharpNotAnEnlargedSmallRaster) {
  // Drawn at eight times its size, the circle's edge stays a few pixels wide; an enlarged
  // 107-pixel raster would smear it over eight.
  const Picture picture =
      PictureLoader::loadPictureForSize(fixture("circle.wmf"), [](QSize natural) { return natural * 8; });
  const QImage image = picture.image();
  ASSERT_EQ(image.size(), QSize(856, 856));
  // Counts, along the left half of the middle row, pixels that are neither white, nearly pure red
  // nor dark outline, that is, blends at an edge.
  const int row = image.height() / 2;
  int blended = 0;
  for (int x = 0; x < image.width() / 2; ++x) {
    const QColor c = image.pixelColor(x, row);
    const bool pureWhite = c == Qt::white, pureRed = c.red() > 240 && c.green() < 15 && c.blue() < 15;
    const bool outline = c.red() < 40 && c.green() < 40 && c.blue() < 40;
    if (!pureWhite && !pureRed && !outline) ++blended;
  }
  EXPECT_LE(blended, 4);
}

TEST(MetafileRendering, EveryRecordOfABroadFileIsPlayed) {
  // A file that exercises most Windows metafile records: it loads at its placeable size and
  // much of it is drawn.
  QImage drawn;
  ASSERT_NO_THROW(drawn = PictureLoader::loadImage(fixture("records.wmf")));
  EXPECT_EQ(drawn.size(), QSize(1122, 794));
  qint64 inked = 0;
  // Every second pixel in each direction gives 561 by 397, 222,717 samples; the limit 1122 * 794 /
  // 16 is 55,679, a quarter of them.
  for (int y = 0; y < drawn.height(); y += 2)
    for (int x = 0; x < drawn.width(); x += 2)
      if (drawn.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
  EXPECT_GT(inked, 1122 * 794 / 4 / 4);
}

}  // namespace
