#pragma once

#include <QImage>
#include <QWidget>

#include "pictures/Picture.h"
#include "pictures/ShownPicturePainter.h"

// Anything whose picture a view can take ("pb": a picture box or an image control).
class PictureHolder {
 public:
  virtual ~PictureHolder() = default;
  virtual Picture picture() const = 0;
};

// The stretching image control of the views (ImMain, ImageBox, imgShow): it shows its
// whole picture stretched to its own size, or at the picture's natural size while
// stretching is off. Its place and size are kept in twips; the widget follows in pixels.
// It paints only the part of the picture that is exposed, at device pixels, so a picture
// shown at 500 percent never exists as an enlarged copy nor one at 10 percent as a reduced
// copy of the whole.
class ImageControl : public QWidget, public PictureHolder {
  Q_OBJECT
  // The shared picture checks read it by name.
  Q_PROPERTY(bool hasPicture READ hasPicture)
  // The core's clipboard procedures give and take the picture by name.
  Q_PROPERTY(QImage picture READ pictureImage WRITE setPictureImage)
 public:
  explicit ImageControl(QWidget* parent = nullptr);

  QImage pictureImage() const { return picture_.image(); }
  void setPictureImage(const QImage& image) { setPicture(Picture(image)); }

  Picture picture() const override { return picture_; }
  // With stretching off the control takes the picture's natural size.
  void setPicture(Picture picture);
  void clearPicture() { setPicture(Picture()); }
  bool hasPicture() const { return !picture_.isNull(); }

  bool stretch() const { return stretch_; }
  // Switching stretching off gives the control the picture's natural size.
  void setStretch(bool on);

  double leftTwips() const { return left_; }
  double topTwips() const { return top_; }
  double widthTwips() const { return width_; }
  double heightTwips() const { return height_; }
  void moveTwips(double left, double top);
  void resizeTwips(double width, double height);
  // The picture's natural size in twips (0 x 0 without a picture).
  double naturalWidthTwips() const;
  double naturalHeightTwips() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyGeometry();

  Picture picture_;
  bool stretch_ = false;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  ShownPicturePainter painter_;
};
