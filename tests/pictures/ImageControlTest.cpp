#include <gtest/gtest.h>

#include <QImage>

#include "PictureFixtures.h"
#include "pictures/ImageControl.h"

namespace {

// A screen with two device pixels to a pixel, as a grab at that ratio sees it.
QImage renderedAtRatio(QWidget& widget, qreal ratio) {
  QImage canvas((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_RGB32);
  canvas.setDevicePixelRatio(ratio);
  canvas.fill(Qt::magenta);
  widget.render(&canvas);
  return canvas;
}

TEST(ImageControl, AFittedPictureIsDrawnAtDevicePixels) {
  ImageControl control;
  control.setPicture(Picture(fixtures::stripes(400, 400)));
  control.setStretch(true);
  control.resize(200, 200);
  const QImage shown = renderedAtRatio(control, 2);
  ASSERT_EQ(shown.size(), QSize(400, 400));
  for (const int y : {0, 133, 399}) EXPECT_TRUE(fixtures::showsStripes(shown, y, 0, 400, 0)) << y;
}

}  // namespace
