/*
 * Keeps only whole pictures and paints the exposed part at natural size from the top-left. The
 * rest of the widget is filled with the palette's Window colour, set by setBackColor.
 */
#include "pictures/PictureBoxControl.h"

#include <QPaintEvent>
#include <QPainter>

PictureBoxControl::PictureBoxControl(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void PictureBoxControl::setPicture(Picture picture) {
  // whole() can throw before the assignment, leaving the old picture in place.
  picture_ = picture.whole();
  if (autoSize_ && !picture_.isNull()) resize(picture_.naturalSize());
  update();
}

void PictureBoxControl::setAutoSize(bool on) {
  autoSize_ = on;
  if (autoSize_ && !picture_.isNull()) resize(picture_.naturalSize());
}

void PictureBoxControl::setBackColor(const QColor& color) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, color);
  setPalette(palette);
  update();
}

void PictureBoxControl::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  // Exposed parts outside the image are left to the background fill.
  const QRect exposed = event->rect() & picture_.image().rect();
  if (exposed.isEmpty()) return;
  QPainter painter(this);
  painter.drawImage(exposed.topLeft(), picture_.image(), exposed);
}
