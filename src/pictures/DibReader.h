#pragma once

#include <QImage>
#include <QSize>
#include <QVector>
#include <QtGlobal>
#include <array>

class QIODevice;

// A device-independent bitmap as the headers describe it.
struct DibHeader {
  enum class Compression { Rgb, Rle8, Rle4, Rle24, Bitfields };

  qint64 width = 0;
  qint64 height = 0;  // of the picture: an icon's doubled height is already halved
  bool topDown = false;
  int bitCount = 0;
  Compression compression = Compression::Rgb;
  // Red, green, blue and alpha masks of 16- and 32-bit pixels; an alpha mask of 0 means opaque.
  std::array<quint32, 4> masks{};
  QVector<QRgb> palette;   // opaque colours; 2^bitCount entries for bit counts up to 8
  qint64 pixelOffset = 0;  // from the start of the device
  qint64 rowBytes = 0;     // of an uncompressed row, padded to 4 bytes

  QSize size() const { return QSize(int(width), int(height)); }
  qint64 pixelCount() const { return width * height; }  // both sides are below 2^31
};

// Reads BMP files and the bare bitmaps inside icons and cursors: every header version
// (OS/2 1.x and 2.x, Windows 3 to 5 with or without masks), 1, 2, 4, 8, 16, 24 and 32 bits
// a pixel, palettes, bit masks of any width scaled exactly to 8 bits, RLE4, RLE8 and OS/2
// RLE24 with their escapes, bottom-up and top-down rows.
//
// Every size and offset from the file is checked before it is used. A file that ends early
// decodes as far as it goes and leaves the rest transparent, as web browsers and other
// viewers show a picture that is still arriving; a file without a single row of pixels is
// invalid. Pixels an RLE bitmap skips with its escapes are transparent too.
class DibReader {
 public:
  // File: a BMP or DIB file with its 14-byte "BM" header. Bare: the bitmap starts with its
  // info header. Icon: a bare bitmap of doubled height whose AND mask follows the colours.
  enum class Kind { File, Bare, Icon };

  DibReader(QIODevice* device, Kind kind);

  // False when the headers are damaged or describe a bitmap this reader does not decode.
  bool readHeader();
  const DibHeader& header() const { return header_; }

  // The picture, reduced to the target size when that is smaller in both directions (each
  // pixel the average of the pixels it covers, so the whole bitmap is never held in memory
  // at once). Call readHeader() first and check the decoded size against the caller's
  // allocation limit. Null when no row of pixels could be read; throws std::bad_alloc when
  // the memory for the picture cannot be had.
  QImage read(QSize target = QSize());

 private:
  QIODevice* device_;
  Kind kind_;
  DibHeader header_;
  bool headerRead_ = false;
};
