#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A picture as the controls hold it. Usually the whole picture is in memory. A view that
// only ever shows a picture fitted into a small box may hold a reduced copy decoded at the
// shown size; the whole picture then stays reachable through fullImage(), which decodes
// it from its file when actual size, copy, save, print or an effect needs it.
class Picture {
 public:
  Picture() = default;
  explicit Picture(QImage whole);
  static Picture reduced(QImage shown, QSize naturalSize, QString sourcePath);

  bool isNull() const { return image_.isNull(); }
  // Width and height of the whole picture in pixels.
  QSize naturalSize() const { return natural_; }
  // The pixels in memory: the whole picture, or the reduced copy.
  const QImage& image() const { return image_; }
  bool isReduced() const { return !image_.isNull() && image_.size() != natural_; }
  // The whole picture. Throws AppError when a reduced picture's file cannot be read again.
  QImage fullImage() const;

 private:
  QImage image_;
  QSize natural_;
  QString sourcePath_;
};
