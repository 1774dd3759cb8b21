#pragma once

#include "pictures/ImageControl.h"

// One cell of the folder grid (ImFolderN): an image control that shows its picture
// stretched, marks the selected cell with a frame (border style 1) and reports clicks.
class FolderCell : public ImageControl {
  Q_OBJECT
 public:
  FolderCell(int index, QWidget* parent);

  int index() const { return index_; }
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int style);

 signals:
  void clicked(int index);
  void doubleClicked(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int index_;
  int borderStyle_ = 0;
};
