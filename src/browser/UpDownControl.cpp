/*
 * Builds a margin-free column of two auto-repeating arrow buttons that never take focus; each
 * click first clamps the stepped value into the range and then emits the matching signal.
 */
#include "browser/UpDownControl.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QToolButton* arrow : {up_, down_}) {
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRepeat(true);
    arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(arrow);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  // The value moves before the signal, so a handler already sees the new value; at the maximum the
  // value stays put, but upClick still fires.
  connect(up_, &QToolButton::clicked, this, [this] {
    setValue(value_ + 1);
    emit upClick();
  });
  connect(down_, &QToolButton::clicked, this, [this] {
    setValue(value_ - 1);
    emit downClick();
  });
}

void UpDownControl::setValue(int value) { value_ = qBound(min_, value, max_); }

void UpDownControl::setRange(int minimum, int maximum) {
  min_ = minimum;
  // A maximum below the minimum is raised to it: setRange(10, 5) gives 10..10, and setValue then
  // clamps the old value into the new range.
  max_ = qMax(minimum, maximum);
  setValue(value_);
}
