#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QtEndian>
#include <initializer_list>

// Small metafiles written record by record, so a test can state exactly what a file asks for.
namespace metafiles {

inline void put16(QByteArray& out, qint32 v) {
  out.append(char(v & 0xFF));
  out.append(char((v >> 8) & 0xFF));
}
inline void put32(QByteArray& out, qint64 v) {
  put16(out, qint32(v & 0xFFFF));
  put16(out, qint32((v >> 16) & 0xFFFF));
}
inline quint32 rgb(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }

// A packed bottom-up 24-bit DIB of the picture.
inline QByteArray packedDib(const QImage& picture) {
  QByteArray out;
  const int w = picture.width(), h = picture.height();
  put32(out, 40);
  put32(out, w);
  put32(out, h);
  put16(out, 1);
  put16(out, 24);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  const int stride = (w * 3 + 3) & ~3;
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row;
    for (int x = 0; x < w; ++x) {
      const QRgb c = picture.pixel(x, y);
      row.append(char(qBlue(c)));
      row.append(char(qGreen(c)));
      row.append(char(qRed(c)));
    }
    row.append(QByteArray(stride - row.size(), '\0'));
    out += row;
  }
  return out;
}

// Windows metafile records: a function and its 16-bit parameters, in the file's order.
class WmfWriter {
 public:
  WmfWriter& record(quint16 function, std::initializer_list<qint32> words) {
    QByteArray params;
    for (qint32 w : words) put16(params, w);
    return raw(function, params);
  }
  WmfWriter& raw(quint16 function, const QByteArray& params) {
    put32(records_, 3 + params.size() / 2);
    put16(records_, function);
    records_ += params;
    return *this;
  }
  // With a placeable header for the logical bounds at unitsPerInch.
  QByteArray placeable(QRect bounds, int unitsPerInch) const {
    QByteArray out;
    put32(out, 0x9AC6CDD7);
    put16(out, 0);
    put16(out, bounds.left());
    put16(out, bounds.top());
    put16(out, bounds.right() + 1);
    put16(out, bounds.bottom() + 1);
    put16(out, unitsPerInch);
    put32(out, 0);
    put16(out, 0);
    return out + plain();
  }
  QByteArray plain() const {
    QByteArray out;
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x0300);
    put32(out, 9 + (records_.size() + 6) / 2);
    put16(out, 8);
    put32(out, 0);
    put16(out, 0);
    out += records_;
    put32(out, 3);
    put16(out, 0);
    return out;
  }

 private:
  QByteArray records_;
};

// Enhanced metafile records: a type and its 32-bit parameters.
class EmfWriter {
 public:
  EmfWriter& record(quint32 type, std::initializer_list<qint64> values) {
    QByteArray params;
    for (qint64 v : values) put32(params, v);
    return raw(type, params);
  }
  EmfWriter& raw(quint32 type, QByteArray params) {
    while (params.size() % 4) params.append('\0');
    put32(records_, type);
    put32(records_, 8 + params.size());
    records_ += params;
    ++count_;
    return *this;
  }
  // frame in hundredths of a millimetre; a reference device of 96 pixels per inch.
  QByteArray file(QRect frame) const {
    QByteArray out;
    put32(out, 1);
    put32(out, 88);
    for (int v : {0, 0, 100, 100}) put32(out, v);
    for (int v : {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()}) put32(out, v);
    put32(out, 0x464D4520);
    put32(out, 0x10000);
    put32(out, 0);  // size, patched below
    put32(out, count_ + 2);
    put16(out, 8);
    put16(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int v : {960, 960, 254, 254}) put32(out, v);
    out += records_;
    put32(out, 14);
    put32(out, 20);
    put32(out, 0);
    put32(out, 0);
    put32(out, 20);
    qToLittleEndian<quint32>(quint32(out.size()), out.data() + 48);
    return out;
  }

 private:
  QByteArray records_;
  int count_ = 0;
};

}  // namespace metafiles
