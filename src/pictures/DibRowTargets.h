#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <vector>

// Where a bitmap decoder puts its rows. Rows arrive in the order the file stores them
// (bottom-up or top-down), each at most once; rows that never arrive stay transparent.
class DibRowTarget {
 public:
  virtual ~DibRowTarget() = default;
  // A buffer for the row's pixels (unpremultiplied ARGB), as wide as the bitmap.
  virtual QRgb* row(qint64 y) = 0;
  // The row's buffer holds its pixels.
  virtual void done(qint64 y) = 0;
  // Every alpha value was 0: the pixels are opaque after all.
  virtual void makeOpaque() = 0;
  // The picture; with transparent false it carries no alpha channel.
  virtual QImage finish(bool transparent) = 0;
};

// The whole picture, each row decoded straight into its place.
class WholeRowTarget : public DibRowTarget {
 public:
  // clearFirst: rows may be left out or only partly written (run-length bitmaps).
  WholeRowTarget(QSize size, bool clearFirst);
  QRgb* row(qint64 y) override;
  void done(qint64) override {}
  void makeOpaque() override;
  QImage finish(bool transparent) override;

 private:
  QImage image_;
};

// A reduced picture: each target pixel is the average of the source pixels that fall on
// it, summed one target row at a time, so memory stays near the target's size.
class ReducingRowTarget : public DibRowTarget {
 public:
  // withAlpha: keeps an opaque reading beside the transparent one until makeOpaque() or
  // finish() decides between them.
  ReducingRowTarget(QSize source, QSize target, bool withAlpha);
  QRgb* row(qint64 y) override;
  void done(qint64 y) override;
  void makeOpaque() override { opaque_ = true; }
  QImage finish(bool transparent) override;

 private:
  void flush();
  int targetRowOf(qint64 y) const { return int(y * target_.height() / source_.height()); }

  QSize source_, target_;
  bool withAlpha_;
  bool opaque_ = false;
  std::vector<QRgb> row_;
  std::vector<qint64> firstColumn_;  // of the source columns on each target column, and the end
  std::vector<quint64> sums_;        // per target column: r*a, g*a, b*a, a, and plain r, g, b
  int current_ = -1;                 // the target row being summed
  QImage premultiplied_, plain_;
};
