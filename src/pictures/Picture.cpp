/*
 * Holds pixels with the natural size. A reduced picture also shares a Source (path, identity,
 * cached whole image) among all its copies, and that Source is how its whole image is fetched
 * again.
 */
#include "pictures/Picture.h"

#include "pictures/PictureLoader.h"

Picture::Picture(QImage whole) : image_(std::move(whole)), natural_(image_.size()) {}

Picture Picture::reduced(QImage shown, QSize naturalSize, QString sourcePath, FileIdentity sourceIdentity) {
  Picture picture;
  picture.image_ = std::move(shown);
  // A null image gets an empty natural size, so it never counts as reduced.
  picture.natural_ = picture.image_.isNull() ? QSize() : naturalSize;
  picture.source_ = std::make_shared<Source>(Source{std::move(sourcePath), sourceIdentity, QImage()});
  return picture;
}

QImage Picture::fullImage() const {
  if (!isReduced()) return image_;
  // The shared Source can be written through a const Picture, so one read serves every copy.
  if (source_->whole.isNull()) source_->whole = readFullImage();
  return source_->whole;
}

QImage Picture::readFullImage() const {
  if (!isReduced()) return image_;
  if (!source_->whole.isNull()) return source_->whole;
  QImage whole = PictureLoader::loadUnchangedImage(source_->path, source_->identity);
  // A size unlike the one first decoded means the file changed.
  if (whole.size() != natural_) throw PictureLoader::changedFileError(source_->path);
  return whole;
}

Picture Picture::whole() const { return isReduced() ? Picture(fullImage()) : *this; }
