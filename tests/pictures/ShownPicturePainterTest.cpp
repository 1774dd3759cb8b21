#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "PictureFixtures.h"
#include "pictures/ShownPicturePainter.h"

namespace {

// A smooth picture with sharp edges: a diagonal gradient crossed by bars every 37 pixels.
QImage gradientWithBars(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, (x % 37 < 5) ? qRgb(250, 20, 20) : qRgb(x * 255 / width, y * 255 / height, 128));
  return image;
}

QImage paintedCanvas(QSize logical, qreal ratio) {
  QImage canvas((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
  canvas.setDevicePixelRatio(ratio);
  canvas.fill(Qt::magenta);
  return canvas;
}

int maxChannelDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int d =
          std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      worst = std::max(worst, d);
    }
  return worst;
}

TEST(ShownPicturePainter, DrawsAtTheDevicePixelsOfTheCanvas) {
  // Shown at 200 x 200 pixels on a canvas of two device pixels to a pixel: every source
  // pixel gets its own device pixel, so the one-pixel stripes stay black and white.
  QImage canvas = paintedCanvas(QSize(200, 200), 2);
  ShownPicturePainter painter;
  {
    QPainter p(&canvas);
    painter.paint(p, fixtures::stripes(400, 400), QSize(200, 200), QRect(0, 0, 200, 200));
  }
  for (int x = 0; x < 400; x += 57) {
    EXPECT_EQ(canvas.pixel(x, 123), (x % 2) ? 0xffffffffu : 0xff000000u) << x;
    EXPECT_EQ(canvas.pixel(x, 399), (x % 2) ? 0xffffffffu : 0xff000000u) << x;
  }
}

TEST(ShownPicturePainter, AReductionAveragesEveryPixelAndReducesOnlyTheExposedPart) {
  const QImage picture = fixtures::stripes(4000, 3000);
  // Shown at 50 percent, 2000 x 1500; a paint exposes 100 x 80 pixels in the middle.
  QImage canvas = paintedCanvas(QSize(2000, 1500), 1);
  ShownPicturePainter painter;
  const QRect exposed(900, 700, 100, 80);
  {
    QPainter p(&canvas);
    painter.paint(p, picture, QSize(2000, 1500), exposed);
  }
  for (const QPoint at : {exposed.topLeft(), exposed.bottomRight(), exposed.center()}) {
    const QColor shown = canvas.pixelColor(at);
    EXPECT_NEAR(shown.red(), 128, 1) << at.x() << "," << at.y();
    EXPECT_EQ(shown.red(), shown.blue());
  }
  EXPECT_EQ(canvas.pixelColor(exposed.topLeft() - QPoint(1, 1)), QColor(Qt::magenta));  // nothing beyond
  // The kept block is about the exposed part with its margins, not a 2000 x 1500 copy.
  EXPECT_LE(painter.keptBlockSize().width(), 2 * 100 + 8);
  EXPECT_LE(painter.keptBlockSize().height(), 2 * 80 + 8);
  EXPECT_TRUE(painter.keptBlockSource().contains(QRect(exposed.topLeft() * 2, exposed.size() * 2)));

  // A small scroll is painted from the block already made.
  const QRect before = painter.keptBlockSource();
  {
    QPainter p(&canvas);
    painter.paint(p, picture, QSize(2000, 1500), exposed.translated(10, -8));
  }
  EXPECT_EQ(painter.keptBlockSource(), before);
}

TEST(ShownPicturePainter, PaintsInPiecesMeetWithoutSeams) {
  const QImage picture = gradientWithBars(1003, 707);
  // Several reductions, with whole and broken factors and a stretched one.
  for (const QSize shown : {QSize(301, 212), QSize(100, 70), QSize(501, 353), QSize(250, 400)}) {
    QImage whole = paintedCanvas(shown, 1), pieces = paintedCanvas(shown, 1);
    {
      ShownPicturePainter painter;
      QPainter p(&whole);
      painter.paint(p, picture, shown, QRect(QPoint(0, 0), shown));
    }
    // Four quarters, each painted afresh, as exposures after scrolling come.
    const int midX = shown.width() / 2 + 3, midY = shown.height() / 2 - 5;
    for (const QRect part : {QRect(0, 0, midX, midY), QRect(midX, 0, shown.width() - midX, midY),
                             QRect(0, midY, midX, shown.height() - midY),
                             QRect(midX, midY, shown.width() - midX, shown.height() - midY)}) {
      ShownPicturePainter painter;
      QPainter p(&pieces);
      painter.paint(p, picture, shown, part);
    }
    // A misplaced block shifts the bars by a pixel, hundreds of levels; the sampling of the
    // picture's last partial device pixel may differ by a few.
    EXPECT_LE(maxChannelDifference(whole, pieces), 8) << shown.width() << "x" << shown.height();
    // Everything shown was painted: no background left at the far corner.
    EXPECT_NE(pieces.pixelColor(shown.width() - 1, shown.height() - 1), QColor(Qt::magenta)) << shown.width();
  }
}

TEST(ShownPicturePainter, EnlargementsKeepTheirPixelsAndPaintOnlyWhereExposed) {
  QImage picture(4, 2, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  QImage canvas = paintedCanvas(QSize(400, 200), 1);
  ShownPicturePainter painter;
  {
    QPainter p(&canvas);
    painter.paint(p, picture, QSize(400, 200), QRect(0, 0, 150, 200));
  }
  EXPECT_EQ(canvas.pixelColor(10, 10), QColor(255, 0, 0));
  EXPECT_EQ(canvas.pixelColor(99, 99), QColor(255, 0, 0));  // 100 x 100 pixels each, sharp at 25 times
  EXPECT_EQ(canvas.pixelColor(100, 99), QColor(Qt::blue));
  EXPECT_EQ(canvas.pixelColor(150, 10), QColor(Qt::magenta));  // not exposed
  EXPECT_TRUE(painter.keptBlockSize().isEmpty());              // nothing kept for an enlargement
}

}  // namespace
