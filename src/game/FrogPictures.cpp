/*
 * Draws every picture the frog game shows with QPainter onto fresh pixmaps. The two private
 * helpers paint a lily pad and a frog in the 32-pixel cell's own coordinates, and cell() layers
 * them by key. action(), closeButton() and background() each paint one pixmap of the size they are
 * given. Nothing is cached, so each call paints anew.
 */
#include "game/FrogPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kCell = 32;

void drawPad(QPainter& p, const QColor& colour) {
  // A round leaf with the notch every lily pad has.
  QPainterPath pad;
  // The notch is a triangle from the pad's centre (16, 16) out past its right edge. Subtracting it
  // from the ellipse leaves a wedge of background showing.
  pad.addEllipse(QRectF(2, 3, 28, 26));
  QPainterPath notch;
  notch.moveTo(16, 16);
  notch.lineTo(31, 9);
  notch.lineTo(31, 17);
  notch.closeSubpath();
  p.setPen(QPen(colour.darker(140), 1));
  p.setBrush(colour);
  p.drawPath(pad.subtracted(notch));
}

void drawFrog(QPainter& p, const QColor& body, bool eyesOpen) {
  p.setPen(QPen(body.darker(160), 1));
  p.setBrush(body);
  p.drawEllipse(QRectF(8, 11, 16, 14));  // body
  p.drawEllipse(QRectF(5, 20, 7, 5));    // legs
  p.drawEllipse(QRectF(20, 20, 7, 5));
  p.drawEllipse(QRectF(9, 7, 6, 6));  // eye bumps
  p.drawEllipse(QRectF(17, 7, 6, 6));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The "blink" key passes true here and so gets the larger eyes: 4.5 gives a white radius of 2.75
  // and a pupil of 1.5, against 1.75 and about 0.83 for 2.5.
  const qreal eye = eyesOpen ? 4.5 : 2.5;
  p.drawEllipse(QPointF(12, 10), eye / 2 + 0.5, eye / 2 + 0.5);
  p.drawEllipse(QPointF(20, 10), eye / 2 + 0.5, eye / 2 + 0.5);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(12, 10), eye / 3, eye / 3);
  p.drawEllipse(QPointF(20, 10), eye / 3, eye / 3);
}
}  // namespace

namespace FrogPictures {

QPixmap cell(const QString& key) {
  QPixmap pixmap(kCell, kCell);
  const bool drag = key == QLatin1String("drag");
  // Only the drag picture is transparent, for use as a pointer; "water" and any unrecognised key
  // come back as a plain white square.
  pixmap.fill(drag ? Qt::transparent : Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor pad(88, 170, 72);
  if (key == QLatin1String("leaf")) {
    drawPad(p, pad);
  } else if (key == QLatin1String("frog") || key == QLatin1String("blink")) {
    drawPad(p, pad);
    drawFrog(p, QColor(40, 120, 40), key == QLatin1String("blink"));
  } else if (drag) {
    drawFrog(p, QColor(150, 200, 150, 200), false);
  }
  return pixmap;
}

QPixmap action(const QString& text, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient shade(0, 0, 0, size.height());
  shade.setColorAt(0, QColor(214, 240, 200));
  shade.setColorAt(1, QColor(120, 180, 100));
  p.setPen(QPen(QColor(50, 100, 40), 1));
  p.setBrush(shade);
  // The outline is inset by half a pixel so the 1-pixel pen falls on whole pixels inside the
  // pixmap.
  p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
  QFont font = p.font();
  font.setBold(true);
  font.setPointSizeF(8.25);
  p.setFont(font);
  p.setPen(QColor(20, 60, 20));
  p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
  return pixmap;
}

QPixmap closeButton(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(QColor(200, 60, 50));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 2));
  const int m = 4;
  p.drawLine(m, m, size.width() - m, size.height() - m);
  p.drawLine(size.width() - m, m, m, size.height() - m);
  return pixmap;
}

QPixmap background(QSize size) {
  QPixmap pixmap(size);
  QPainter p(&pixmap);
  // Sky above, a wide water surface below, lighter to the right where the controls stand.
  const int horizon = size.height() / 9;
  // The sky and water rectangles together cover every pixel, so the pixmap needs no fill first; a
  // height of 450 puts the horizon at 50.
  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0, QColor(120, 170, 230));
  sky.setColorAt(1, QColor(200, 225, 250));
  p.fillRect(QRect(0, 0, size.width(), horizon), sky);
  QLinearGradient water(0, 0, size.width(), 0);
  water.setColorAt(0, QColor(30, 80, 120));
  water.setColorAt(0.7, QColor(60, 120, 160));
  water.setColorAt(1, QColor(120, 175, 205));
  p.fillRect(QRect(0, horizon, size.width(), size.height() - horizon), water);
  return pixmap;
}

}  // namespace FrogPictures
