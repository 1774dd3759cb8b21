#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>

// Small pictures written by the tests themselves.
namespace fixtures {

// A picture with four coloured quarters, so scaling and tiling can be checked by colour.
inline QImage quarters(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  const int midX = width / 2, midY = height / 2;
  QPainter painter(&image);
  painter.fillRect(0, 0, width, height, QColor(255, 255, 0));
  painter.fillRect(0, 0, midX, midY, QColor(255, 0, 0));
  painter.fillRect(0, midY, midX, height - midY, QColor(0, 255, 0));
  painter.fillRect(midX, 0, width - midX, midY, QColor(0, 0, 255));
  return image;
}

// One-pixel upright stripes, black on even columns and white on odd ones: any reduction
// or enlargement of a reduced copy turns them grey.
inline QImage stripes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = (x % 2) ? 0xffffffffu : 0xff000000u;
  }
  return image;
}

// Whether a row of pixels, from the column given, shows the stripes (black where the
// picture's column is even). The offset says which picture column the first pixel shows.
inline bool showsStripes(const QImage& shown, int y, int fromX, int count, int pictureColumnOfFirst) {
  for (int x = fromX; x < fromX + count; ++x) {
    const bool white = ((x - fromX + pictureColumnOfFirst) % 2) != 0;
    if (shown.pixel(x, y) != (white ? 0xffffffffu : 0xff000000u)) return false;
  }
  return true;
}

inline QString write(const QString& path, const QImage& image, const char* format, int quality = -1) {
  QImageWriter writer(path, format);
  writer.setQuality(quality);
  if (!writer.write(image)) return {};
  return path;
}

inline QString writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(bytes);
  return path;
}

inline QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace fixtures
