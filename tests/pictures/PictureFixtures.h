#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>

// Small pictures written by the tests themselves.
namespace fixtures {

// A picture with four coloured quarters, so scaling and tiling can be checked by colour.
inline QImage quarters(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y,
                     x < width / 2 ? (y < height / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                   : (y < height / 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
  return image;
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
