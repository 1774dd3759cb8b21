#include "pictures/Picture.h"

#include "pictures/PictureLoader.h"

Picture::Picture(QImage whole) : image_(std::move(whole)), natural_(image_.size()) {}

Picture Picture::reduced(QImage shown, QSize naturalSize, QString sourcePath) {
  Picture picture;
  picture.image_ = std::move(shown);
  picture.natural_ = picture.image_.isNull() ? QSize() : naturalSize;
  picture.sourcePath_ = std::move(sourcePath);
  return picture;
}

QImage Picture::fullImage() const {
  if (!isReduced()) return image_;
  return PictureLoader::loadImage(sourcePath_);
}
