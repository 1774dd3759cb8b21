/*
 * Shows a Picture in a widget whose place and size are kept in twips. Each change to position or
 * size is converted to pixel geometry. Setting a picture, or turning stretching off, resizes the
 * widget to the picture's natural size. Painting passes the exposed rectangle and the
 * whole-picture target size to ShownPicturePainter.
 */
#include "pictures/ImageControl.h"

#include <QPaintEvent>
#include <QPainter>

#include "core/Prompts.h"
#include "core/StartupTrace.h"
#include "core/Twips.h"

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void ImageControl::setPicture(Picture picture) {
  picture_ = std::move(picture);
  // The painter is cleared so that nothing it kept for the former picture is used with the new
  // one.
  painter_.clear();
  if (!stretch_) resizeTwips(naturalWidthTwips(), naturalHeightTwips());
  update();
}

void ImageControl::setStretch(bool on) {
  stretch_ = on;
  if (!stretch_) resizeTwips(naturalWidthTwips(), naturalHeightTwips());
  update();
}

double ImageControl::naturalWidthTwips() const {
  // Twips come from the natural size, not from a reduced copy's pixels.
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
  // Geometry is always rebuilt from the stored twips, so repeated moves do not add up pixel
  // rounding.
  setGeometry(twipsToPixels(left_), twipsToPixels(top_), twipsToPixels(width_), twipsToPixels(height_));
}

void ImageControl::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  // Where the whole picture lies in the control's pixels.
  const QSize shown = stretch_ ? size() : picture_.naturalSize();
  QPainter painter(this);
  painter_.paint(painter, picture_.image(), shown, event->rect());
  StartupTrace::markOnce("picture painted");
}
