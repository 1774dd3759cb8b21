/*
 * Draws blue, bold, underlined link labels, each with a hand-drawn cursor for its kind, and emits
 * clicked the way a button would. The text turns red while pressed and blue again on release, and
 * only a release over the label counts as a click.
 */
#include "setup/LinkLabel.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

void drawArrow(QPainter& p) {
  // The seven points trace an arrow with its tip at the origin, which is the cursor's hot spot.
  const QPoint arrow[] = {{0, 0}, {0, 15}, {4, 11}, {7, 18}, {9, 17}, {6, 10}, {11, 10}};
  p.drawPolygon(arrow, 7);
}
}  // namespace

QCursor linkCursor(LinkLabel::Kind kind) {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  drawArrow(p);
  // Mail adds a small envelope below and to the right of the arrow; web adds the letters "www"
  // there.
  if (kind == LinkLabel::Kind::Mail) {
    p.drawRect(10, 19, 14, 9);
    p.drawLine(10, 19, 17, 24);
    p.drawLine(24, 19, 17, 24);
  } else {
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(6, 20, 26, 10), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("www"));
  }
  p.end();
  return QCursor(picture, 0, 0);
}

LinkLabel::LinkLabel(const QString& text, Kind kind, QWidget* parent, double pointSize) : QLabel(text, parent) {
  QFont font = this->font();
  font.setBold(true);
  font.setUnderline(true);
  font.setPointSizeF(pointSize);
  setFont(font);
  setTextColour(kBlue);
  setCursor(linkCursor(kind));
  // Sized after the font is set, so the box fits the bold text.
  adjustSize();
}

QColor LinkLabel::textColour() const { return palette().color(QPalette::WindowText); }

void LinkLabel::setTextColour(const QColor& colour) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, colour);
  setPalette(palette);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  setTextColour(kRed);
  QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  setTextColour(kBlue);
  QLabel::mouseReleaseEvent(event);
  // Releasing outside the label cancels the click, though the colour is restored either way.
  if (rect().contains(event->position().toPoint())) emit clicked();
}
