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
