/*
 * A grid cell widget that starts hidden, carries its index as both object name and property, and
 * paints a two-line frame over its image when its border style is 1. It reports left presses and
 * double clicks with that index.
 */
#include "browser/FolderCell.h"

#include <QMouseEvent>
#include <QPainter>

FolderCell::FolderCell(int index, QWidget* parent) : ImageControl(parent), index_(index) {
  setObjectName(QStringLiteral("ImFolderN(%1)").arg(index));
  setProperty("index", index);
  setCursor(Qt::CrossCursor);
  hide();
}

void FolderCell::setBorderStyle(int style) {
  // An unchanged style skips the repaint.
  if (style == borderStyle_) return;
  borderStyle_ = style;
  update();
}

void FolderCell::paintEvent(QPaintEvent* event) {
  ImageControl::paintEvent(event);
  if (borderStyle_ != 1) return;
  // Light outside, dark inside: the frame shows on every background colour.
  QPainter painter(this);
  painter.setPen(Qt::white);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void FolderCell::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked(index_);
  // The press is accepted for every button, so none passes on to the parent widget.
  event->accept();
}

void FolderCell::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked(index_);
  event->accept();
}
