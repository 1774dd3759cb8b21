#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

#include "pictures/FileIdentity.h"

// A picture as the controls hold it. Usually the whole picture is in memory. A view that
// only ever shows a picture fitted into a small box may hold a reduced copy decoded at the
// shown size; the whole picture then stays reachable through fullImage(), which decodes it
// from its file when actual size, copy, save, print, a picture window or an effect needs
// it. The file must still be the one the copy was decoded from: a file replaced, rewritten
// or deleted since is reported, never shown or handed on in its place. Once decoded, the
// whole picture is kept with every copy of this Picture, so it is read at most once.
class Picture {
 public:
  Picture() = default;
  explicit Picture(QImage whole);
  static Picture reduced(QImage shown, QSize naturalSize, QString sourcePath, FileIdentity sourceIdentity);

  bool isNull() const { return image_.isNull(); }
  // Width and height of the whole picture in pixels.
  QSize naturalSize() const { return natural_; }
  // The pixels in memory: the whole picture, or the reduced copy.
  const QImage& image() const { return image_; }
  bool isReduced() const { return !image_.isNull() && image_.size() != natural_; }
  // The whole picture. Throws AppError when a reduced picture's file cannot be read again
  // (53 when it is gone) or is no longer the file it was shown from (75).
  QImage fullImage() const;
  // This picture with its whole pixels in memory (itself when it is whole already).
  Picture whole() const;
  // The whole picture for one use (a copy, a fullscreen show), read again without being
  // kept: a page of many reduced pictures must not come to hold their whole pictures.
  // Throws AppError as fullImage() does.
  QImage readFullImage() const;

 private:
  // The file a reduced copy came from, shared by every copy of the picture.
  struct Source {
    QString path;
    FileIdentity identity;
    QImage whole;  // once read
  };

  QImage image_;
  QSize natural_;
  std::shared_ptr<Source> source_;
};
