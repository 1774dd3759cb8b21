#pragma once

#include <QImage>
#include <QtGlobal>

// How far apart two renderings of one picture are, ignoring what renderers may do
// differently (antialiasing, font hinting, a pixel of rounding): both are reduced to a
// 16 x 16 grid of area averages, and the result is the mean absolute difference of their
// red, green and blue values as a share of full scale (0 the same, 1 black against white).
inline double renderingDistance(const QImage& a, const QImage& b) {
  constexpr int kGrid = 16;
  const auto reduce = [](const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32)
        .scaled(kGrid * 8, kGrid * 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(kGrid, kGrid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  const QImage x = reduce(a), y = reduce(b);
  double sum = 0;
  for (int row = 0; row < kGrid; ++row)
    for (int col = 0; col < kGrid; ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
    }
  return sum / (kGrid * kGrid * 3 * 255.0);
}
