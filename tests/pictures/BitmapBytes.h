#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <initializer_list>
#include <vector>

// Bitmap files byte by byte, as other programs write them, with every field under the
// test's control (including wrong ones).
namespace bitmapbytes {

inline void put16(QByteArray& b, quint32 v) {
  b.append(char(v & 0xFF));
  b.append(char((v >> 8) & 0xFF));
}
inline void put32(QByteArray& b, quint32 v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

struct Dib {
  int headerSize = 40;
  qint32 width = 2;
  qint32 height = 2;  // negative: top-down
  int bitCount = 24;
  quint32 compression = 0;
  quint32 coloursUsed = 0;
  std::vector<quint32> masks;    // in the header (52 and more) or after a 40-byte one
  std::vector<quint32> palette;  // 0xRRGGBB
  QByteArray pixels;             // exactly as stored, rows padded by the test

  // The info header, masks and palette (3-byte entries after a 12-byte header).
  QByteArray info() const {
    QByteArray b;
    put32(b, quint32(headerSize));
    if (headerSize == 12) {
      put16(b, quint32(width));
      put16(b, quint32(height));
      put16(b, 1);
      put16(b, quint32(bitCount));
    } else {
      put32(b, quint32(width));
      put32(b, quint32(height));
      put16(b, 1);
      put16(b, quint32(bitCount));
      QByteArray rest;
      put32(rest, compression);
      put32(rest, quint32(pixels.size()));
      put32(rest, 2835);
      put32(rest, 2835);
      put32(rest, coloursUsed);
      put32(rest, 0);
      if (headerSize >= 52)
        for (std::size_t i = 0; i < 4; ++i) put32(rest, i < masks.size() ? masks[i] : 0);
      rest.resize(headerSize - 16, '\0');
      b += rest;
      if (headerSize == 40)
        for (quint32 m : masks) put32(b, m);
    }
    for (quint32 c : palette) {
      b.append(char(c & 0xFF));
      b.append(char((c >> 8) & 0xFF));
      b.append(char((c >> 16) & 0xFF));
      if (headerSize != 12) b.append('\0');
    }
    return b;
  }

  QByteArray bare() const { return info() + pixels; }

  // With the "BM" file header in front.
  QByteArray file() const {
    const QByteArray body = info();
    QByteArray b("BM");
    put32(b, quint32(14 + body.size() + pixels.size()));
    put32(b, 0);
    put32(b, quint32(14 + body.size()));
    return b + body + pixels;
  }
};

inline QByteArray bytes(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values) b.append(char(v));
  return b;
}

}  // namespace bitmapbytes
