/*
 * Reads just enough of a GIF stream to find the first image's rectangle and the logical screen
 * size. It walks the screen header, the global colour table and any extension blocks up to the
 * first image descriptor. gifDecodedSize rewinds the device for the decoder that follows, and
 * clearOutsideFirstImage blanks the decoded screen outside that rectangle.
 */
#include "pictures/GifScreen.h"

#include <QIODevice>

namespace {
int le16(const QByteArray& b, int at) { return uchar(b[at]) | (uchar(b[at + 1]) << 8); }

// Skips a chain of data sub-blocks up to and including its zero-length terminator.
bool skipSubBlocks(QIODevice* device) {
  // Each sub-block is a length byte followed by that many bytes; a short read or skip means the
  // stream ended.
  for (;;) {
    char length = 0;
    if (!device->getChar(&length)) return false;
    if (length == 0) return true;
    if (device->skip(uchar(length)) != uchar(length)) return false;
  }
}
}  // namespace

std::optional<QRect> gifFirstImageRect(QIODevice* device) {
  if (!device->seek(0)) return std::nullopt;
  const QByteArray screen = device->read(13);
  if (screen.size() < 13 || !screen.startsWith("GIF")) return std::nullopt;
  const uchar flags = uchar(screen[10]);
  if (flags & 0x80) {
    // The low three bits n give 2^(n+1) RGB entries: n = 7 means 256 entries, or 768 bytes.
    const qint64 tableBytes = 3 * (qint64(2) << (flags & 7));
    if (device->skip(tableBytes) != tableBytes) return std::nullopt;
  }
  for (;;) {
    char introducer = 0;
    if (!device->getChar(&introducer)) return std::nullopt;
    if (introducer == 0x2C) {
      const QByteArray descriptor = device->read(8);
      if (descriptor.size() < 8) return std::nullopt;
      // Left, top, width and height, each a little-endian 16-bit value.
      return QRect(le16(descriptor, 0), le16(descriptor, 2), le16(descriptor, 4), le16(descriptor, 6));
    }
    if (introducer != 0x21) return std::nullopt;  // the trailer, or damage
    char label = 0;
    // The label byte is not examined; every extension body is a chain of sub-blocks.
    if (!device->getChar(&label) || !skipSubBlocks(device)) return std::nullopt;
  }
}

std::optional<QSize> gifDecodedSize(QIODevice* device) {
  const std::optional<QRect> first = gifFirstImageRect(device);
  if (!first || !device->seek(0)) return std::nullopt;
  const QByteArray screen = device->read(10);
  if (!device->seek(0) || screen.size() < 10) return std::nullopt;
  int width = le16(screen, 6);
  int height = le16(screen, 8);
  if (width / 10 > qMax(first->width(), 16384)) width = 0;
  if (height / 10 > qMax(first->height(), 16384)) height = 0;
  // A zero screen side falls back to the first image's far edge: left 10 and width 100 give 110.
  if (width == 0) width = first->left() + first->width();
  if (height == 0) height = first->top() + first->height();
  return QSize(width, height);
}

void clearOutsideFirstImage(QImage& screen, QRect firstImage) {
  const QRect covered = firstImage.intersected(screen.rect());
  // Nothing is cleared when the image covers the whole screen. Otherwise the picture needs an
  // alpha channel to hold the cleared pixels.
  if (covered == screen.rect()) return;
  if (screen.format() != QImage::Format_ARGB32) screen.convertTo(QImage::Format_ARGB32);
  for (int y = 0; y < screen.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(screen.scanLine(y));
    const bool rowCovered = y >= covered.top() && y <= covered.bottom();
    for (int x = 0; x < screen.width(); ++x)
      if (!rowCovered || x < covered.left() || x > covered.right()) line[x] = 0;
  }
}
