#pragma once

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QtGlobal>

// A folder of pictures for timing the click: one 12-megapixel JPEG (4000 x 3000, quality
// 90) and hard links to it (copies where links are refused) up to the count. 0 on success.
inline int makeClickFolder(const QString& dir, int count) {
  QDir().mkpath(dir);
  QImage photo(4000, 3000, QImage::Format_RGB32);
  QPainter painter(&photo);
  QLinearGradient gradient(0, 0, 4000, 3000);
  gradient.setColorAt(0, QColor(30, 90, 160));
  gradient.setColorAt(0.5, QColor(240, 200, 80));
  gradient.setColorAt(1, QColor(20, 120, 60));
  painter.fillRect(photo.rect(), gradient);
  for (int i = 0; i < 60; ++i)
    painter.fillRect((i * 397) % 3800, (i * 263) % 2800, 200, 200, QColor::fromHsv((i * 37) % 360, 200, 220));
  painter.end();
  // Grain, so the file is as heavy to decode as a photograph (several megabytes).
  quint32 seed = 12345;
  for (int y = 0; y < photo.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < photo.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int d = static_cast<int>(seed >> 27) - 16;
      const QRgb p = line[x];
      line[x] = qRgb(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255), qBound(0, qBlue(p) + d, 255));
    }
  }
  const QString first = dir + QStringLiteral("/IMG_0000.jpg");
  QImageWriter writer(first, "jpeg");
  writer.setQuality(90);
  if (!writer.write(photo)) return 1;
  for (int i = 1; i < count; ++i) {
    const QString name = dir + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    QFile::remove(name);
    if (::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) != 0 &&
        !QFile::copy(first, name))
      return 1;
  }
  return 0;
}
