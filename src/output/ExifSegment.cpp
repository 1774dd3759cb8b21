#include "output/ExifSegment.h"

#include <QIODevice>

namespace {

// The header segments of a real picture number a few dozen at most; a file of nothing but
// empty segments ends the walk long before its end.
constexpr int kMostSegments = 1024;

bool readByte(QIODevice& device, unsigned char& byte) {
  char c = 0;
  if (!device.getChar(&c)) return false;
  byte = static_cast<unsigned char>(c);
  return true;
}

}  // namespace

QByteArray exifSegmentOf(QIODevice& device) {
  static const QByteArray kMarker("Exif\0", 5);
  if (!device.seek(0) || device.read(2) != QByteArrayLiteral("\xFF\xD8")) return {};
  for (int segment = 0; segment < kMostSegments; ++segment) {
    unsigned char byte = 0;
    if (!readByte(device, byte) || byte != 0xFF) return {};
    // Any number of fill bytes may stand before a marker's code.
    do {
      if (!readByte(device, byte)) return {};
    } while (byte == 0xFF);
    const unsigned char code = byte;
    // The end of the picture, or the start of its compressed data: no headers follow.
    if (code == 0xD9 || code == 0xDA) return {};
    // Markers without a length of their own.
    if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) continue;
    unsigned char high = 0, low = 0;
    if (!readByte(device, high) || !readByte(device, low)) return {};
    const qint64 bodyLength = ((qint64(high) << 8) | low) - 2;  // the length counts its own two bytes
    if (bodyLength < 0) return {};
    if (code == 0xE1 && device.peek(kMarker.size()) == kMarker) return device.read(bodyLength);
    const qint64 next = device.pos() + bodyLength;
    if (next > device.size() || !device.seek(next)) return {};
  }
  return {};
}

QByteArray exifBytesOf(QIODevice& device, qsizetype headBytes) {
  QByteArray segment = exifSegmentOf(device);
  if (!segment.isEmpty()) return segment;
  if (!device.seek(0)) return {};
  return device.read(headBytes);
}
