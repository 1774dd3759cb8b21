/*
 * Keeps decoded bitmap rows either in a full-size ARGB image or as per-column running sums that
 * average them down to a smaller picture. A decoder asks row() for a buffer, fills it, calls
 * done() and ends with finish(). The reducing target reuses one source-row buffer and one target
 * row of sums, and writes a target row out when a row of the next one is asked for, so the source
 * rows of each target row must arrive together.
 */
#include "pictures/DibRowTargets.h"

#include <algorithm>
#include <new>

#include "core/PixelMemory.h"

namespace {
// A null image from the allocator becomes bad_alloc, so callers have a single failure path.
QImage allocated(QSize size, QImage::Format format) {
  QImage image = PixelMemory::zeroedImage(size, format);
  if (image.isNull()) throw std::bad_alloc();
  return image;
}

// The first of the source lines (of `source` in all) that fall on target line `index`.
qint64 firstSourceOf(qint64 index, qint64 source, qint64 target) { return (index * source + target - 1) / target; }
}  // namespace

WholeRowTarget::WholeRowTarget(QSize size, bool clearFirst) : image_(allocated(size, QImage::Format_ARGB32)) {
  if (clearFirst) image_.fill(0u);
}

QRgb* WholeRowTarget::row(qint64 y) { return reinterpret_cast<QRgb*>(image_.scanLine(int(y))); }

void WholeRowTarget::makeOpaque() {
  for (int y = 0; y < image_.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int x = 0; x < image_.width(); ++x) line[x] |= 0xFF000000u;
  }
}

QImage WholeRowTarget::finish(bool transparent) {
  // Opaque ARGB pixels are RGB32 pixels already: no pass over the picture is needed.
  if (!transparent) image_.reinterpretAsFormat(QImage::Format_RGB32);
  return std::move(image_);
}

ReducingRowTarget::ReducingRowTarget(QSize source, QSize target, bool withAlpha)
    : source_(source),
      target_(target),
      withAlpha_(withAlpha),
      row_(std::size_t(source.width())),
      firstColumn_(std::size_t(target.width()) + 1),
      sums_(std::size_t(target.width()) * 7),
      premultiplied_(allocated(target, QImage::Format_ARGB32_Premultiplied)) {
  premultiplied_.fill(0u);
  if (withAlpha_) plain_ = allocated(target, QImage::Format_RGB32);
  // Entry x is ceil(x * source / target), which matches targetRowOf's floor. For 10 source columns
  // on 3, the entries are 0, 4, 7, 10, so the target columns take 4, 3 and 3 source columns.
  for (int x = 0; x <= target.width(); ++x)
    firstColumn_[std::size_t(x)] = firstSourceOf(x, source.width(), target.width());
}

QRgb* ReducingRowTarget::row(qint64 y) {
  const int targetRow = targetRowOf(y);
  // The source rows of one target row are consecutive in either row order, so a new target row
  // means the previous one is complete.
  if (targetRow != current_) {
    flush();
    current_ = targetRow;
  }
  return row_.data();
}

void ReducingRowTarget::done(qint64) {
  // Each target column covers a run of source columns: sum the run, then add it once. Most
  // runs are opaque, where the alpha-weighted sums are 255 times the plain ones.
  for (std::size_t column = 0; column + 1 < firstColumn_.size(); ++column) {
    const qint64 first = firstColumn_[column], end = firstColumn_[column + 1];
    quint64 r = 0, g = 0, b = 0, a = 0;
    for (qint64 x = first; x < end; ++x) {
      const QRgb p = row_[std::size_t(x)];
      r += quint32(qRed(p));
      g += quint32(qGreen(p));
      b += quint32(qBlue(p));
      a += quint32(qAlpha(p));
    }
    quint64* sum = &sums_[column * 7];
    // Each alpha is at most 255, so a total of 255 per pixel proves every pixel in the run is
    // opaque.
    if (a == quint64(end - first) * 255) {
      sum[0] += r * 255, sum[1] += g * 255, sum[2] += b * 255;
    } else {
      for (qint64 x = first; x < end; ++x) {
        const QRgb p = row_[std::size_t(x)];
        const quint32 alpha = qAlpha(p);
        sum[0] += quint32(qRed(p)) * alpha;
        sum[1] += quint32(qGreen(p)) * alpha;
        sum[2] += quint32(qBlue(p)) * alpha;
      }
    }
    sum[3] += a, sum[4] += r, sum[5] += g, sum[6] += b;
  }
}

void ReducingRowTarget::flush() {
  if (current_ < 0) return;
  // Rows that were never handed out still count here, so a missing row pulls the average toward
  // transparent.
  const qint64 rows = firstSourceOf(current_ + 1, source_.height(), target_.height()) -
                      firstSourceOf(current_, source_.height(), target_.height());
  QRgb* out = reinterpret_cast<QRgb*>(premultiplied_.scanLine(current_));
  QRgb* plain = withAlpha_ ? reinterpret_cast<QRgb*>(plain_.scanLine(current_)) : nullptr;
  for (int x = 0; x < target_.width(); ++x) {
    quint64* sum = &sums_[std::size_t(x) * 7];
    const quint64 n = quint64(firstColumn_[std::size_t(x) + 1] - firstColumn_[std::size_t(x)]) * quint64(rows);
    if (n > 0) {
      const quint64 n255 = n * 255;
      // Each premultiplied channel is the sum of colour times alpha over n * 255, rounded half up.
      // One opaque red pixel among three transparent ones gives (65025 + 510) / 1020 = 64 red and
      // (255 + 2) / 4 = 64 alpha.
      out[x] = qRgba(int((sum[0] + n255 / 2) / n255), int((sum[1] + n255 / 2) / n255), int((sum[2] + n255 / 2) / n255),
                     int((sum[3] + n / 2) / n));
      if (plain) plain[x] = qRgb(int((sum[4] + n / 2) / n), int((sum[5] + n / 2) / n), int((sum[6] + n / 2) / n));
    }
    std::fill_n(sum, 7, 0);
  }
}

QImage ReducingRowTarget::finish(bool transparent) {
  flush();
  // This stops a later flush from writing emptied sums over the last row.
  current_ = -1;
  // After makeOpaque every alpha was 0, so only the plain averages carry colour.
  if (opaque_ && withAlpha_) return std::move(plain_);
  if (!transparent)
    premultiplied_.reinterpretAsFormat(QImage::Format_RGB32);
  else
    premultiplied_.convertTo(QImage::Format_ARGB32);  // as the whole picture would come
  return std::move(premultiplied_);
}
