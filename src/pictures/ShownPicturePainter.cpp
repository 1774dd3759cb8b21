#include "pictures/ShownPicturePainter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// How far the kept block reaches beyond the exposed part on each side, as a share of the
// exposed width and height: small scrolls are then painted from the block already made.
constexpr double kBlockMargin = 0.25;

// The source pixels under a rectangle of device pixels, whole pixels, within the source.
QRect sourceUnder(const QRectF& device, double sx, double sy, const QRect& bounds) {
  const QRectF from(device.x() * sx, device.y() * sy, device.width() * sx, device.height() * sy);
  return from.toAlignedRect() & bounds;
}

// A rectangle of source pixels as the device rectangle it is shown in, in logical pixels.
QRectF shownPlace(const QRect& from, double sx, double sy, double ratio) {
  return QRectF(from.x() / sx / ratio, from.y() / sy / ratio, from.width() / sx / ratio, from.height() / sy / ratio);
}

// Part of an image without copying its pixels, where the format allows; valid only while
// the image lives.
QImage regionOf(const QImage& source, const QRect& region) {
  if (source.depth() < 8 || source.format() == QImage::Format_Indexed8) return source.copy(region);
  const qsizetype offset = qsizetype(region.y()) * source.bytesPerLine() + qsizetype(region.x()) * (source.depth() / 8);
  return QImage(source.constBits() + offset, region.width(), region.height(), source.bytesPerLine(), source.format());
}

}  // namespace

void ShownPicturePainter::clear() {
  block_ = QImage();
  blockSource_ = QRect();
  blockFactorX_ = blockFactorY_ = 0;
  blockKey_ = 0;
}

void ShownPicturePainter::paint(QPainter& painter, const QImage& source, QSize shown, const QRect& exposed) {
  if (source.isNull() || shown.isEmpty()) return;
  const QRect visible = exposed & QRect(QPoint(0, 0), shown);
  if (visible.isEmpty()) return;
  // Device pixels to a logical pixel on the device actually painted on (a backing store or
  // a grab at a device-pixel ratio of 2 gives 2).
  const QTransform device = painter.deviceTransform();
  double ratio = std::hypot(device.m11(), device.m12());
  if (!(ratio > 0)) ratio = 1;
  // Source pixels to a device pixel.
  const double sx = source.width() / (shown.width() * ratio);
  const double sy = source.height() / (shown.height() * ratio);
  const QRectF exposedDevice(visible.x() * ratio, visible.y() * ratio, visible.width() * ratio,
                             visible.height() * ratio);

  painter.save();
  painter.setClipRect(visible);
  if (sx >= 2 || sy >= 2) {
    paintReduced(painter, source, sx, sy, exposedDevice, ratio);
  } else {
    // Enlarged, at device size or reduced by less than half: the source pixels under the
    // exposed part, whole pixels around it so that the edges of separate paints meet.
    const QRect from = sourceUnder(exposedDevice, sx, sy, source.rect());
    const bool exact = sx == 1 && sy == 1;
    // Large enlargements keep their pixels sharp, as a zoom should show them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !exact && sx > 0.25 && sy > 0.25);
    painter.drawImage(shownPlace(from, sx, sy, ratio), source, QRectF(from));
  }
  painter.restore();
}

void ShownPicturePainter::paintReduced(QPainter& painter, const QImage& source, double sx, double sy,
                                       const QRectF& exposedDevice, double ratio) {
  // Whole factors average blocks of pixels exactly; the smoothing of the drawing then
  // reduces by less than half, which it does without losing pixels.
  const int kx = std::max(1, int(std::floor(sx)));
  const int ky = std::max(1, int(std::floor(sy)));
  // One device pixel around the exposed part: the smoothing reads its neighbours.
  const QRect needed = sourceUnder(exposedDevice.adjusted(-1, -1, 1, 1), sx, sy, source.rect());
  if (blockKey_ != source.cacheKey() || blockFactorX_ != kx || blockFactorY_ != ky || !blockSource_.contains(needed)) {
    const double mx = exposedDevice.width() * kBlockMargin + 1, my = exposedDevice.height() * kBlockMargin + 1;
    const QRect wanted = sourceUnder(exposedDevice.adjusted(-mx, -my, mx, my), sx, sy, source.rect());
    // On the grid of the factors, so that every block averages the same pixels whatever
    // part was exposed first.
    const int x0 = wanted.left() / kx * kx, y0 = wanted.top() / ky * ky;
    const int x1 = std::min(source.width(), (wanted.right() + kx) / kx * kx);
    const int y1 = std::min(source.height(), (wanted.bottom() + ky) / ky * ky);
    reduceRegion(source, QRect(x0, y0, x1 - x0, y1 - y0), kx, ky);
    blockKey_ = source.cacheKey();
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The block holds whole cells of the grid only; the last partial cells at the picture's
  // right and bottom edges (less than a device pixel) come from the source itself, always
  // as the same whole strips, so that every paint samples them alike.
  const QRect cells(blockSource_.topLeft(), QSize(block_.width() * kx, block_.height() * ky));
  if (!block_.isNull()) painter.drawImage(shownPlace(cells, sx, sy, ratio), block_, QRectF(block_.rect()));
  const int fullX = source.width() / kx * kx, fullY = source.height() / ky * ky;
  const QRect right(fullX, 0, source.width() - fullX, fullY);
  const QRect bottom(0, fullY, source.width(), source.height() - fullY);
  for (const QRect& strip : {right, bottom})
    if (!strip.isEmpty() && strip.intersects(needed))
      painter.drawImage(shownPlace(strip, sx, sy, ratio), source, QRectF(strip));
}

void ShownPicturePainter::reduceRegion(const QImage& source, const QRect& region, int kx, int ky) {
  const QSize cells(region.width() / kx, region.height() / ky);
  const QRect whole(region.topLeft(), QSize(cells.width() * kx, cells.height() * ky));
  if (cells.isEmpty())
    block_ = QImage();
  else if (cells == whole.size())
    block_ = source.copy(whole);  // never the source's own pixels
  else
    block_ = regionOf(source, whole).scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  blockSource_ = region;
  blockFactorX_ = kx;
  blockFactorY_ = ky;
}
