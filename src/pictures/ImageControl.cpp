#include "pictures/ImageControl.h"

#include <QPaintEvent>
#include <QPainter>

#include "core/Prompts.h"
#include "core/Twips.h"

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void ImageControl::setPicture(Picture picture) {
  picture_ = std::move(picture);
  reduced_ = QImage();
  reducedKey_ = 0;
  if (!stretch_) resizeTwips(naturalWidthTwips(), naturalHeightTwips());
  update();
}

void ImageControl::setStretch(bool on) {
  stretch_ = on;
  if (!stretch_) resizeTwips(naturalWidthTwips(), naturalHeightTwips());
  update();
}

double ImageControl::naturalWidthTwips() const {
  return picture_.isNull() ? 0 : pixelsToTwips(picture_.naturalSize().width());
}
double ImageControl::naturalHeightTwips() const {
  return picture_.isNull() ? 0 : pixelsToTwips(picture_.naturalSize().height());
}

void ImageControl::moveTwips(double left, double top) {
  left_ = left;
  top_ = top;
  applyGeometry();
}

void ImageControl::resizeTwips(double width, double height) {
  width_ = width;
  height_ = height;
  applyGeometry();
}

void ImageControl::applyGeometry() {
  setGeometry(twipsToPixels(left_), twipsToPixels(top_), twipsToPixels(width_), twipsToPixels(height_));
}

const QImage& ImageControl::reducedFor(QSize target) const {
  const QImage& source = picture_.image();
  if (reduced_.size() != target || reducedKey_ != source.cacheKey()) {
    reduced_ = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    reducedKey_ = source.cacheKey();
  }
  return reduced_;
}

void ImageControl::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  const QImage& source = picture_.image();
  // Where the whole picture lies in the control's pixels.
  const QSize shown = stretch_ ? size() : picture_.naturalSize();
  if (shown.isEmpty()) return;
  QPainter painter(this);
  const QRect exposed = event->rect() & QRect(QPoint(0, 0), shown);
  if (exposed.isEmpty()) return;
  if (shown.width() <= source.width() && shown.height() <= source.height()) {
    // Shown smaller than held: one scaled copy at the shown size, at most as large as the control.
    const QImage& reduced = shown == source.size() ? source : reducedFor(shown);
    painter.drawImage(exposed.topLeft(), reduced, exposed);
    return;
  }
  // Shown larger than held: only the source pixels under the exposed part are drawn.
  const double sx = double(source.width()) / shown.width();
  const double sy = double(source.height()) / shown.height();
  const QRectF from(exposed.x() * sx, exposed.y() * sy, exposed.width() * sx, exposed.height() * sy);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, sx > 0.25 && sy > 0.25);
  // Whole source pixels around the exposed part keep the edges of the copies seamless.
  const QRect wholeFrom = from.toAlignedRect() & source.rect();
  const QRectF to((wholeFrom.x()) / sx, (wholeFrom.y()) / sy, wholeFrom.width() / sx, wholeFrom.height() / sy);
  painter.setClipRect(exposed);
  painter.drawImage(to, source, QRectF(wholeFrom));
}
