#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// Paints a picture stretched over a shown size, only where a paint exposes it, at the
// resolution of the device painted on (a screen with two device pixels to a pixel gets
// twice the pixels, not an enlarged copy).
//
// A picture shown larger than it is draws its source pixels under the exposed part. A
// picture shown smaller is first averaged down by whole factors over the exposed region
// only, then drawn with smoothing that never has to reduce by more than half; the reduced
// block, with a margin around it, is kept for the next paints, so a zoomed-out view
// scrolls without reducing the picture again and never holds a reduced copy of all of it.
class ShownPicturePainter {
 public:
  // shown and exposed are in the painter's logical pixels, the shown picture starting at
  // the origin.
  void paint(QPainter& painter, const QImage& source, QSize shown, const QRect& exposed);
  // Forgets the kept block (a new picture).
  void clear();

  // The kept block, for the tests: its size in pixels and the source region it covers.
  QSize keptBlockSize() const { return block_.size(); }
  QRect keptBlockSource() const { return blockSource_; }

 private:
  void paintReduced(QPainter& painter, const QImage& source, double sx, double sy, const QRectF& exposedDevice,
                    double ratio);
  void reduceRegion(const QImage& source, const QRect& region, int kx, int ky);

  QImage block_;
  QRect blockSource_;
  int blockFactorX_ = 0;
  int blockFactorY_ = 0;
  qint64 blockKey_ = 0;
};
