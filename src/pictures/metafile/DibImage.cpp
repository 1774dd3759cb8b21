/*
 * Decodes device-independent bitmaps in three steps: readHeader turns the BITMAPINFO into a Header
 * (size, depth, compression, masks, palette and byte length), then decode picks a path by
 * compression. Uncompressed and bit-field rows go through decodeRows, run-length data through
 * decodeRle, and JPEG or PNG data through QImage. Every decoder reads through ByteView, so bytes
 * outside the record read as zero or empty rather than outside the buffer. Any header or pixel
 * data that fails a check yields a null QImage, and callers test for that.
 */
#include "pictures/metafile/DibImage.h"

#include <QVector>

namespace dib {
namespace {

// Large enough for any picture a metafile embeds, small enough that a header lying about
// its size cannot make us allocate more than a few hundred megabytes.
constexpr qint64 kMaxPixels = qint64(1) << 26;
// Run-length data can describe many pixels in few bytes; its pictures stay smaller.
constexpr qint64 kMaxRlePixels = qint64(1) << 24;

// Only these seven values are accepted; decode returns a null image for any other compression.
enum Compression : quint32 { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5, kAlphaBitFields = 6 };

struct Header {
  qint32 width = 0;
  qint32 height = 0;  // positive: bottom-up rows
  int bitCount = 0;
  quint32 compression = kRgb;
  quint32 masks[4] = {0, 0, 0, 0};
  QVector<QRgb> palette;
  // Counted from the start of the BITMAPINFO; decodePacked uses it to find where the pixel rows
  // begin.
  qsizetype size = 0;  // header + masks + colour table
};

// Fills h from a 12-byte core header or a header of at least 40 bytes, and returns false for any
// other size. Example: a 40-byte 4-bit header with colorsUsed 0 gets a 16-entry palette, and its
// rows start at byte 40 + 16 * 4 = 104.
bool readHeader(ByteView info, Header& h) {
  const quint32 headerSize = info.u32(0);
  qsizetype tableAt = 0;
  int entrySize = 4;
  quint32 colorsUsed = 0;
  // The core header has 16-bit width and height, no compression field, and 3-byte palette entries.
  if (headerSize == 12) {
    h.width = info.u16(4);
    h.height = info.s16(6);
    h.bitCount = info.u16(10);
    tableAt = 12;
    entrySize = 3;
  } else if (headerSize >= 40 && info.has(0, headerSize)) {
    h.width = info.s32(4);
    h.height = info.s32(8);
    h.bitCount = info.u16(14);
    h.compression = info.u32(16);
    colorsUsed = info.u32(32);
    tableAt = headerSize;
    if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
      // A header of at least 52 bytes carries the masks itself; the alpha mask needs at least 56.
      if (headerSize >= 52) {
        for (int i = 0; i < 3; ++i) h.masks[i] = info.u32(40 + 4 * i);
        if (headerSize >= 56) h.masks[3] = info.u32(52);
      } else {
        // With a 40-byte header the three or four masks follow it, so the colour table starts
        // after them.
        const int count = h.compression == kAlphaBitFields ? 4 : 3;
        if (!info.has(40, 4 * count)) return false;
        for (int i = 0; i < count; ++i) h.masks[i] = info.u32(40 + 4 * i);
        tableAt += 4 * count;
      }
    }
  } else {
    return false;
  }
  // A height of INT32_MIN is refused because its magnitude does not fit a qint32.
  if (h.width <= 0 || h.height == 0 || h.height == std::numeric_limits<qint32>::min()) return false;
  if (h.bitCount <= 8 && h.bitCount > 0) {
    const quint32 full = 1u << h.bitCount;
    // A colorsUsed of zero, or one larger than the depth allows, means a full table.
    const quint32 count = colorsUsed == 0 || colorsUsed > full ? full : colorsUsed;
    // Writers often leave the table short of a full one; missing entries stay black.
    h.palette.fill(qRgb(0, 0, 0), int(full));
    for (quint32 i = 0; i < count; ++i) {
      const qsizetype at = tableAt + qsizetype(i) * entrySize;
      if (!info.has(at, entrySize)) break;
      h.palette[int(i)] = qRgb(info.u8(at + 2), info.u8(at + 1), info.u8(at));
    }
    // Counts only the declared entries, not the padded full table, so packed rows start at the
    // right byte.
    h.size = tableAt + qsizetype(count) * entrySize;
  } else {
    h.size = tableAt;
  }
  return true;
}

// Shift and width of a colour mask, to widen its field to eight bits.
struct Channel {
  int shift = 0;
  int bits = 0;
  quint32 mask = 0;
  // Finds the lowest set bit and the run of set bits above it. Example: 0x7C00 gives shift 10 and
  // bits 5.
  explicit Channel(quint32 m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    while (bits < 32 - shift && ((m >> (shift + bits)) & 1)) ++bits;
  }
  // Scales the field to 0 to 255 with rounding. With bits 5 (max 31), a field of 31 gives (7905 +
  // 15) / 31 = 255, and 16 gives 4095 / 31 = 132. An empty mask gives the caller's default.
  int value(quint32 pixel, int absent) const {
    if (!bits) return absent;
    const quint32 v = (pixel & mask) >> shift;
    const quint32 max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    return int((quint64(v) * 255 + max / 2) / max);
  }
};

// Rows are padded to four bytes, and the whole padded block must fit in bits. Example: 3 pixels at
// 24 bits give ((72 + 31) / 32) * 4 = 12 bytes per row.
QImage decodeRows(const Header& h, ByteView bits, const Options& options) {
  const qint64 width = h.width, height = qAbs(qint64(h.height));
  if (width * height > kMaxPixels) return {};
  const qint64 stride = ((width * h.bitCount + 31) / 32) * 4;
  if (stride * height > bits.size()) return {};
  // Alpha is kept only for 32-bit rows when asked; otherwise the fourth byte is dropped.
  const bool alpha = options.keepAlpha && h.bitCount == 32;
  QImage image(int(width), int(height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return {};
  quint32 defaultMasks[3];
  if (h.bitCount == 16) {
    defaultMasks[0] = 0x7C00, defaultMasks[1] = 0x03E0, defaultMasks[2] = 0x001F;
  } else {
    defaultMasks[0] = 0xFF0000, defaultMasks[1] = 0x00FF00, defaultMasks[2] = 0x0000FF;
  }
  const bool fields = h.compression == kBitFields || h.compression == kAlphaBitFields;
  const Channel red(fields ? h.masks[0] : defaultMasks[0]);
  const Channel green(fields ? h.masks[1] : defaultMasks[1]);
  const Channel blue(fields ? h.masks[2] : defaultMasks[2]);
  // Without bit fields, alpha comes from the top byte only when it is kept; an absent channel
  // reads as 255.
  const Channel alphaChannel(fields ? h.masks[3] : (alpha ? 0xFF000000u : 0));
  const bool bottomUp = h.height > 0;
  for (qint64 row = 0; row < height; ++row) {
    const uchar* src = bits.data() + row * stride;
    // A positive height stores the bottom row first, so row 0 is written to the last scan line.
    auto* dst = reinterpret_cast<QRgb*>(image.scanLine(int(bottomUp ? height - 1 - row : row)));
    for (qint64 x = 0; x < width; ++x) {
      switch (h.bitCount) {
        // Pixels are packed most-significant bit first; the palette always has 2 ^ bitCount
        // entries, so the index stays in range.
        case 1: dst[x] = h.palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
        case 4: dst[x] = h.palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]; break;
        case 8: dst[x] = h.palette[src[x]]; break;
        case 24: dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
        case 16:
        case 32: {
          // Pixels are read little-endian, then split by the masks.
          const quint32 p = h.bitCount == 16 ? quint32(src[2 * x] | src[2 * x + 1] << 8)
                                             : quint32(src[4 * x]) | quint32(src[4 * x + 1]) << 8 |
                                                   quint32(src[4 * x + 2]) << 16 | quint32(src[4 * x + 3]) << 24;
          dst[x] = qRgba(red.value(p, 0), green.value(p, 0), blue.value(p, 0), alphaChannel.value(p, 255));
          break;
        }
        default: return {};
      }
    }
  }
  return image;
}

// Decodes run-length data as byte pairs: a count above zero repeats a value, and count zero is an
// escape whose second byte means end of line (0), end of picture (1), a move (2), or an absolute
// run of that many pixels.
QImage decodeRle(const Header& h, ByteView bits) {
  const qint64 width = h.width, height = h.height;  // run-length pictures are always bottom-up
  if (height <= 0 || width * height > kMaxRlePixels) return {};
  QImage image(int(width), int(height), QImage::Format_RGB32);
  if (image.isNull()) return {};
  // Pixels that are skipped by moves or early line ends keep the first palette colour.
  image.fill(h.palette.isEmpty() ? qRgb(0, 0, 0) : h.palette[0]);
  const bool four = h.compression == kRle4;
  qint64 x = 0, y = 0;
  qsizetype at = 0;
  // Pixels past the right edge or the top are counted but not drawn.
  const auto put = [&](int index) {
    if (x < width && y < height) reinterpret_cast<QRgb*>(image.scanLine(int(height - 1 - y)))[x] = h.palette[index];
    ++x;
  };
  // Stops when fewer than two bytes remain, at the top row, or at the end-of-picture escape.
  while (at + 1 < bits.size() && y < height) {
    const int count = bits.u8(at), value = bits.u8(at + 1);
    at += 2;
    // In RLE4 a run alternates the high and low nibble of its value.
    if (count > 0) {
      for (int i = 0; i < count && x < width; ++i) put(four ? ((i & 1) ? value & 0xF : value >> 4) : value);
    } else if (value == 0) {
      x = 0, ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      // A move reads two more bytes as the rightward and upward offsets.
      x += bits.u8(at), y += bits.u8(at + 1);
      at += 2;
    } else {
      const qsizetype bytes = four ? (value + 1) / 2 : value;
      if (!bits.has(at, bytes)) break;
      for (int i = 0; i < value; ++i) {
        const int byte = bits.u8(at + (four ? i / 2 : i));
        put(four ? ((i & 1) ? byte & 0xF : byte >> 4) : byte);
      }
      // Absolute runs are padded to an even byte count. Example: 5 four-bit pixels take 3 bytes,
      // and the read moves on by 4.
      at += (bytes + 1) & ~qsizetype(1);
    }
  }
  return image;
}

}  // namespace

// The palette is built first so that the monochrome colours can replace it before any path uses
// it.
QImage decode(ByteView info, ByteView bits, const Options& options) {
  Header h;
  if (!readHeader(info, h)) return {};
  // Only a two-entry palette is replaced, which is the case for any 1-bit picture.
  if (options.monoColors && h.palette.size() == 2) {
    h.palette[0] = options.monoColors[0].rgb();
    h.palette[1] = options.monoColors[1].rgb();
  }
  switch (h.compression) {
    case kJpeg:
    case kPng: {
      // QImage::fromData takes an int length, so the size is clamped to INT_MAX.
      QImage image = QImage::fromData(bits.data(), int(qMin<qsizetype>(bits.size(), INT_MAX)),
                                      h.compression == kJpeg ? "JPEG" : "PNG");
      // Embedded images are held to the same pixel limit as uncompressed ones.
      if (image.isNull() || qint64(image.width()) * image.height() > kMaxPixels) return {};
      return image.convertToFormat(options.keepAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    case kRle8: return h.bitCount == 8 ? decodeRle(h, bits) : QImage();
    case kRle4: return h.bitCount == 4 ? decodeRle(h, bits) : QImage();
    case kRgb:
    case kBitFields:
    case kAlphaBitFields:
      if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 && h.bitCount != 24 &&
          h.bitCount != 32)
        return {};
      // Bit fields apply only to 16- and 32-bit rows.
      if (h.compression != kRgb && h.bitCount != 16 && h.bitCount != 32) return {};
      return decodeRows(h, bits, options);
    default: return {};
  }
}

QImage decodePacked(ByteView packed, const Options& options) {
  Header h;
  if (!readHeader(packed, h)) return {};
  // The rows follow the header, the masks and the declared colour table, so they start at h.size.
  return decode(packed, packed.from(h.size), options);
}

}  // namespace dib
