/*
 * Builds the bytes of ICO and BMP files from a QImage and hands them to the checked whole-file
 * writer. iconBitmap produces the headerless DIB of one icon entry. icoFile wraps it in a six-byte
 * directory and one sixteen-byte entry, while bmpFile builds a standalone 24-bit file with its own
 * fourteen-byte header. Both write their rows bottom-up and every number in little-endian order.
 */
#include "tools/IconWriter.h"

#include <QtEndian>

#include "core/CheckedFileWrite.h"

namespace IconWriter {
namespace {

// Writes little-endian whatever the host's byte order, as the file formats require.
void put16(QByteArray& out, quint16 v) {
  char b[2];
  qToLittleEndian(v, b);
  out.append(b, 2);
}
void put32(QByteArray& out, quint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

// A 40-byte info header with one plane and no palette. The value 2835 is pixels per metre.
void putInfoHeader(QByteArray& out, int width, int height, int bitCount, quint32 imageBytes) {
  put32(out, 40);
  put32(out, quint32(width));
  put32(out, quint32(height));
  put16(out, 1);
  put16(out, quint16(bitCount));
  put32(out, 0);  // uncompressed
  put32(out, imageBytes);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
}

// True only when writeWholeFileChecked reports 0.
bool writeSafely(const QByteArray& bytes, const QString& path) { return writeWholeFileChecked(path, bytes) == 0; }

}  // namespace

QByteArray iconBitmap(const QImage& picture) {
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  const int w = argb.width(), h = argb.height();
  // Each mask row is padded to 32 bits, so a width of 48 gives (48 + 31) / 32 = 2 words, which is
  // 8 bytes.
  const int maskStride = ((w + 31) / 32) * 4;
  QByteArray out;
  out.reserve(40 + w * h * 4 + maskStride * h);
  // An icon header counts the colour image plus the mask, so its height is doubled. For 32x32 the
  // header says 64, with 32·32·4 + 4·32 = 4224 image bytes.
  putInfoHeader(out, w, h * 2, 32, quint32(w * h * 4 + maskStride * h));
  for (int y = h - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const char bgra[4] = {char(qBlue(row[x])), char(qGreen(row[x])), char(qRed(row[x])), char(qAlpha(row[x]))};
      out.append(bgra, 4);
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    QByteArray mask(maskStride, '\0');
    // Bit 7 of each mask byte is the leftmost pixel. For x = 9, byte 1 gets bit 0x40.
    for (int x = 0; x < w; ++x)
      if (qAlpha(row[x]) < 128) mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
    out.append(mask);
  }
  return out;
}

QByteArray icoFile(const QImage& picture) {
  const QByteArray bitmap = iconBitmap(picture);
  QByteArray out;
  put16(out, 0);
  put16(out, 1);  // icon
  put16(out, 1);  // one picture
  // A directory byte cannot hold 256, so 256 and more are written as 0.
  out.append(char(picture.width() >= 256 ? 0 : picture.width()));
  out.append(char(picture.height() >= 256 ? 0 : picture.height()));
  out.append(char(0));  // no palette
  out.append(char(0));
  put16(out, 1);   // planes
  put16(out, 32);  // bits a pixel
  put32(out, quint32(bitmap.size()));
  // The bitmap starts right after the 6-byte header and the single 16-byte entry.
  put32(out, 6 + 16);
  out.append(bitmap);
  return out;
}

QByteArray bmpFile(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width(), h = rgb.height();
  // A 24-bit row is padded to 4 bytes: a width of 5 needs 15 bytes, which is stored as 16.
  const int stride = ((w * 3 + 3) / 4) * 4;
  const quint32 imageBytes = quint32(stride) * quint32(h);
  QByteArray out;
  out.reserve(54 + int(imageBytes));
  out.append("BM", 2);
  // 54 is the 14-byte file header plus the 40-byte info header.
  put32(out, 54 + imageBytes);
  put32(out, 0);
  put32(out, 54);
  putInfoHeader(out, w, h, 24, imageBytes);
  for (int y = h - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    // The padding bytes past w·3 stay zero.
    QByteArray line(stride, '\0');
    for (int x = 0; x < w; ++x) {
      line[x * 3] = char(qBlue(row[x]));
      line[x * 3 + 1] = char(qGreen(row[x]));
      line[x * 3 + 2] = char(qRed(row[x]));
    }
    out.append(line);
  }
  return out;
}

bool writeIco(const QImage& picture, const QString& path) { return writeSafely(icoFile(picture), path); }
bool writeBmp(const QImage& picture, const QString& path) { return writeSafely(bmpFile(picture), path); }

}  // namespace IconWriter
