#pragma once

#include <QWidget>

#include "pictures/ImageControl.h"

// The actual-size picture box of the views (PicMain): the whole picture at its natural
// size from the top-left corner on its background colour, painted only where exposed.
// With autosize on (the default) the box takes the picture's size.
class PictureBoxControl : public QWidget, public PictureHolder {
  Q_OBJECT
  // The shared picture checks read it by name.
  Q_PROPERTY(bool hasPicture READ hasPicture)
  // The core's clipboard procedures give and take the picture by name.
  Q_PROPERTY(QImage picture READ pictureImage WRITE setPictureImage)
 public:
  explicit PictureBoxControl(QWidget* parent = nullptr);

  QImage pictureImage() const { return picture_.image(); }
  void setPictureImage(const QImage& image) { setPicture(Picture(image)); }
  // The picture's own size, so that adjustSize() leaves an autosized box as it is.
  QSize sizeHint() const override { return picture_.isNull() ? size() : picture_.naturalSize(); }

  Picture picture() const override { return picture_; }
  // A reduced picture is replaced by the whole one (throws AppError when it cannot be read).
  void setPicture(Picture picture);
  void clearPicture() { setPicture(Picture()); }
  bool hasPicture() const { return !picture_.isNull(); }

  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  void setBackColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Picture picture_;
  bool autoSize_ = true;
};
