#include "pictures/DibReader.h"

#include <QIODevice>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "pictures/DibRowTargets.h"

namespace {

quint16 le16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const uchar* p) {
  return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}
qint32 les32(const uchar* p) { return qint32(le32(p)); }

constexpr qint64 kFileHeaderBytes = 14;
constexpr qint64 kLargestHeaderRead = 124;  // later versions only add fields we do not need

// Offsets come from the file: one past its end is no place to read from (and some devices
// complain when asked to go there).
bool seekWithin(QIODevice* device, qint64 offset) {
  return offset >= 0 && offset < device->size() && device->seek(offset);
}

bool readAt(QIODevice* device, qint64 offset, uchar* into, qint64 size) {
  return seekWithin(device, offset) && device->read(reinterpret_cast<char*>(into), size) == size;
}

// A mask is usable when its bits are one unbroken run (or none, for a missing channel).
bool isContiguous(quint32 mask) {
  if (mask == 0) return true;
  const quint32 run = mask >> std::countr_zero(mask);
  return (run & (run + 1)) == 0;
}

// One channel of a masked pixel, scaled so that the largest value the mask holds is 255.
class Channel {
 public:
  Channel(quint32 mask, uchar whenMissing) : mask_(mask), missing_(whenMissing) {
    if (mask_ == 0) return;
    shift_ = std::countr_zero(mask_);
    max_ = quint64(mask_ >> shift_);
    if (max_ <= 255) {
      for (quint64 v = 0; v <= max_; ++v) table_[v] = uchar((v * 255 + max_ / 2) / max_);
    }
  }
  uchar operator()(quint32 pixel) const {
    if (mask_ == 0) return missing_;
    const quint64 v = (pixel & mask_) >> shift_;
    if (max_ <= 255) return table_[v];
    return uchar((v * 255 + max_ / 2) / max_);
  }

 private:
  quint32 mask_;
  uchar missing_;
  int shift_ = 0;
  quint64 max_ = 0;
  uchar table_[256] = {};
};

// A byte source for the run-length decoders, read from the device in large pieces.
class ByteStream {
 public:
  explicit ByteStream(QIODevice* device) : device_(device), buffer_(64 * 1024) {}
  // -1 at the end of the data.
  int next() {
    if (pos_ == end_ && !refill()) return -1;
    return buffer_[pos_++];
  }

 private:
  bool refill() {
    const qint64 n = device_->read(reinterpret_cast<char*>(buffer_.data()), qint64(buffer_.size()));
    pos_ = 0;
    end_ = n > 0 ? std::size_t(n) : 0;
    return end_ > 0;
  }
  QIODevice* device_;
  std::vector<uchar> buffer_;
  std::size_t pos_ = 0, end_ = 0;
};

class Decoder {
 public:
  Decoder(QIODevice* device, const DibHeader& header, DibRowTarget& target)
      : device_(device), h_(header), target_(target) {
    for (int i = 0; i < 256; ++i) palette_[i] = i < h_.palette.size() ? h_.palette[i] : 0xFF000000u;
    alphaInUse_ = h_.masks[3] != 0;
  }

  // False when not a single row could be read.
  bool run() {
    if (!seekWithin(device_, h_.pixelOffset)) return false;
    switch (h_.compression) {
      case DibHeader::Compression::Rle8:
      case DibHeader::Compression::Rle4:
      case DibHeader::Compression::Rle24: return runLength();
      default: return uncompressed();
    }
  }

  bool incomplete() const { return incomplete_; }
  bool alphaInUse() const { return alphaInUse_; }
  bool anyAlphaAboveZero() const { return alphaOr_ != 0; }
  bool anyAlphaBelowFull() const { return alphaAnd_ != 255; }

 private:
  qint64 imageRow(qint64 fileRow) const { return h_.topDown ? fileRow : h_.height - 1 - fileRow; }

  bool uncompressed() {
    prepareMaskedPixels();
    std::vector<uchar> raw(std::size_t(h_.rowBytes));
    // Some writers leave the last row's padding out: a row is there when its pixels are.
    const qint64 pixelBytes = (h_.width * h_.bitCount + 7) / 8;
    qint64 row = 0;
    for (; row < h_.height; ++row) {
      if (device_->read(reinterpret_cast<char*>(raw.data()), h_.rowBytes) < pixelBytes) break;
      const qint64 y = imageRow(row);
      QRgb* out = target_.row(y);
      convertRow(raw.data(), out);
      if (alphaInUse_) noteAlpha(out);
      target_.done(y);
    }
    if (row == 0) return false;
    if (row < h_.height) {
      incomplete_ = true;
      for (; row < h_.height; ++row) {
        const qint64 y = imageRow(row);
        std::fill_n(target_.row(y), h_.width, 0u);
        target_.done(y);
      }
    }
    return true;
  }

  void prepareMaskedPixels() {
    if (h_.bitCount == 16) {
      const Channel r(h_.masks[0], 0), g(h_.masks[1], 0), b(h_.masks[2], 0), a(h_.masks[3], 255);
      sixteen_.resize(65536);
      for (quint32 v = 0; v < 65536; ++v) sixteen_[v] = qRgba(r(v), g(v), b(v), a(v));
    } else if (h_.bitCount == 32) {
      const bool usual = h_.masks[0] == 0xFF0000u && h_.masks[1] == 0xFF00u && h_.masks[2] == 0xFFu &&
                         (h_.masks[3] == 0 || h_.masks[3] == 0xFF000000u);
      if (!usual)
        channels_ = std::make_unique<std::array<Channel, 4>>(std::array<Channel, 4>{
            Channel(h_.masks[0], 0), Channel(h_.masks[1], 0), Channel(h_.masks[2], 0), Channel(h_.masks[3], 255)});
    }
  }

  void convertRow(const uchar* in, QRgb* out) const {
    const qint64 w = h_.width;
    switch (h_.bitCount) {
      case 1:
        for (qint64 x = 0; x < w; ++x) out[x] = palette_[(in[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 2:
        for (qint64 x = 0; x < w; ++x) out[x] = palette_[(in[x >> 2] >> (6 - 2 * (x & 3))) & 3];
        break;
      case 4:
        for (qint64 x = 0; x < w; ++x) out[x] = palette_[(in[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
        break;
      case 8:
        for (qint64 x = 0; x < w; ++x) out[x] = palette_[in[x]];
        break;
      case 16:
        for (qint64 x = 0; x < w; ++x) out[x] = sixteen_[le16(in + 2 * x)];
        break;
      case 24:
        for (qint64 x = 0; x < w; ++x, in += 3)
          out[x] = 0xFF000000u | (quint32(in[2]) << 16) | (quint32(in[1]) << 8) | in[0];
        break;
      case 32:
        if (channels_) {
          const auto& c = *channels_;
          for (qint64 x = 0; x < w; ++x) {
            const quint32 v = le32(in + 4 * x);
            out[x] = qRgba(c[0](v), c[1](v), c[2](v), c[3](v));
          }
        } else {
          const quint32 opaque = alphaInUse_ ? 0u : 0xFF000000u;
          for (qint64 x = 0; x < w; ++x) out[x] = le32(in + 4 * x) | opaque;
        }
        break;
    }
  }

  void noteAlpha(const QRgb* row) {
    uint any = 0, all = 255;
    for (qint64 x = 0; x < h_.width; ++x) {
      const uint a = qAlpha(row[x]);
      any |= a;
      all &= a;
    }
    alphaOr_ |= any;
    alphaAnd_ &= all;
  }

  // RLE8, RLE4 and RLE24: pairs of a count and a value, or of 0 and an escape (0 end of
  // line, 1 end of bitmap, 2 a move right and down, 3 and more a run of literal pixels).
  // Runs that go past the right edge are cut there.
  bool runLength() {
    ByteStream in(device_);
    const auto kind = h_.compression;
    qint64 row = 0, x = 0;
    QRgb* out = nullptr;
    bool open = false, anyData = false;
    const auto startRow = [&] {
      out = target_.row(imageRow(row));
      std::fill_n(out, h_.width, 0u);
      open = true;
    };
    const auto finishRow = [&] {
      if (x < h_.width) incomplete_ = true;
      target_.done(imageRow(row));
      open = false;
    };
    const auto put = [&](QRgb colour) {
      if (x < h_.width) out[x] = colour;
      ++x;
    };
    startRow();
    for (;;) {
      const int count = in.next();
      const int value = in.next();
      if (value < 0) break;
      anyData = true;
      if (count > 0) {
        if (kind == DibHeader::Compression::Rle8) {
          for (int i = 0; i < count; ++i) put(palette_[value]);
        } else if (kind == DibHeader::Compression::Rle4) {
          for (int i = 0; i < count; ++i) put(palette_[(i & 1) ? (value & 15) : (value >> 4)]);
        } else {
          const int g = in.next(), r = in.next();
          if (r < 0) break;
          for (int i = 0; i < count; ++i) put(qRgb(r, g, value));
        }
        continue;
      }
      if (value == 0) {  // end of line
        finishRow();
        x = 0;
        if (++row >= h_.height) return true;
        startRow();
      } else if (value == 1) {  // end of bitmap
        finishRow();
        if (++row < h_.height) incomplete_ = true;
        return true;
      } else if (value == 2) {  // move
        const int dx = in.next(), dy = in.next();
        if (dy < 0) break;
        incomplete_ = true;
        if (dy > 0) {
          target_.done(imageRow(row));
          open = false;
          row += dy;
          if (row >= h_.height) return true;
          startRow();
        }
        x += dx;
      } else {  // literal pixels, padded to a whole number of 16-bit words
        const int literal = value;
        int bytes = 0;
        bool ended = false;
        if (kind == DibHeader::Compression::Rle8) {
          for (int i = 0; i < literal && !ended; ++i) {
            const int index = in.next();
            ended = index < 0;
            if (!ended) put(palette_[index]);
          }
          bytes = literal;
        } else if (kind == DibHeader::Compression::Rle4) {
          int pair = 0;
          for (int i = 0; i < literal && !ended; ++i) {
            if ((i & 1) == 0) {
              pair = in.next();
              ended = pair < 0;
            }
            if (!ended) put(palette_[(i & 1) ? (pair & 15) : (pair >> 4)]);
          }
          bytes = (literal + 1) / 2;
        } else {
          for (int i = 0; i < literal && !ended; ++i) {
            const int b = in.next(), g = in.next(), r = in.next();
            ended = r < 0;
            if (!ended) put(qRgb(r, g, b));
          }
          bytes = literal * 3;
        }
        if (ended) break;
        if (bytes & 1) in.next();
      }
    }
    // The data ended, or the bitmap did, before every row had its pixels.
    if (!anyData) return false;
    if (open) target_.done(imageRow(row));
    if (row < h_.height) incomplete_ = true;
    return true;
  }

  QIODevice* device_;
  const DibHeader& h_;
  DibRowTarget& target_;
  QRgb palette_[256];
  std::vector<QRgb> sixteen_;
  std::unique_ptr<std::array<Channel, 4>> channels_;
  bool alphaInUse_ = false;
  bool incomplete_ = false;
  uint alphaOr_ = 0, alphaAnd_ = 255;
};

}  // namespace

DibReader::DibReader(QIODevice* device, Kind kind) : device_(device), kind_(kind) {}

bool DibReader::readHeader() {
  headerRead_ = false;
  header_ = DibHeader();
  if (!device_ || !device_->isReadable()) return false;

  qint64 base = 0, bitsOffset = 0;
  if (kind_ == Kind::File) {
    uchar file[kFileHeaderBytes];
    if (!readAt(device_, 0, file, kFileHeaderBytes) || file[0] != 'B' || file[1] != 'M') return false;
    bitsOffset = le32(file + 10);
    base = kFileHeaderBytes;
  }
  uchar info[kLargestHeaderRead] = {};
  if (!readAt(device_, base, info, 4)) return false;
  const qint64 infoSize = le32(info);
  if (infoSize < 12 || !readAt(device_, base, info, std::min(infoSize, kLargestHeaderRead))) return false;

  DibHeader& h = header_;
  quint32 compression = 0, coloursUsed = 0;
  qint64 rawHeight = 0;
  const bool core = infoSize == 12;
  // OS/2 2.x headers are 16 to 64 bytes long: the first 40 bytes read as Windows' do, but
  // compression 3 is Huffman and 4 is RLE24 there.
  const bool os2 = infoSize >= 16 && infoSize <= 64 && infoSize != 40 && infoSize != 52 && infoSize != 56;
  if (core) {
    h.width = le16(info + 4);
    rawHeight = le16(info + 6);
    h.bitCount = le16(info + 10);
  } else {
    if (infoSize < 16) return false;
    h.width = les32(info + 4);
    rawHeight = les32(info + 8);
    h.bitCount = le16(info + 14);
    if (infoSize >= 20) compression = le32(info + 16);
    if (infoSize >= 36) coloursUsed = le32(info + 32);
  }
  if (rawHeight < 0) {
    h.topDown = true;
    rawHeight = -rawHeight;
  }
  if (kind_ == Kind::Icon) rawHeight /= 2;
  h.height = rawHeight;
  constexpr qint64 kMaxSide = std::numeric_limits<int>::max();
  if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide) return false;

  const int bits = h.bitCount;
  const bool paletted = bits == 1 || bits == 2 || bits == 4 || bits == 8;
  const bool masked = bits == 16 || bits == 32;
  qint64 maskBytes = 0;
  bool alphaMaskFollows = false;
  switch (compression) {
    case 0:
      if (!paletted && !masked && bits != 24) return false;
      break;
    case 1:
      if (bits != 8) return false;
      h.compression = DibHeader::Compression::Rle8;
      break;
    case 2:
      if (bits != 4) return false;
      h.compression = DibHeader::Compression::Rle4;
      break;
    case 3:
    case 6:
      if (os2 || !masked) return false;  // OS/2 Huffman 1D is not decoded
      h.compression = DibHeader::Compression::Bitfields;
      alphaMaskFollows = compression == 6;
      if (infoSize < 52) maskBytes = alphaMaskFollows ? 16 : 12;
      break;
    case 4:
      if (!os2 || bits != 24) return false;  // Windows' embedded JPEG is not decoded
      h.compression = DibHeader::Compression::Rle24;
      break;
    default: return false;
  }
  // Some writers declare masks and leave them out, starting the pixels right after the
  // header, or write them as zeros: the usual layout of the bit count is meant then.
  const std::array<quint32, 4> usualMasks = bits == 16 ? std::array<quint32, 4>{0x7C00u, 0x03E0u, 0x001Fu, 0}
                                                       : std::array<quint32, 4>{0xFF0000u, 0xFF00u, 0xFFu, 0};
  const bool masksLeftOut = kind_ == Kind::File && maskBytes > 0 && bitsOffset < base + infoSize + maskBytes;
  if (masksLeftOut) maskBytes = 0;
  if (h.compression == DibHeader::Compression::Bitfields && masksLeftOut) {
    h.masks = usualMasks;
  } else if (h.compression == DibHeader::Compression::Bitfields) {
    if (maskBytes > 0) {
      uchar masks[16];
      if (!readAt(device_, base + infoSize, masks, maskBytes)) return false;
      for (int i = 0; i < maskBytes / 4; ++i) h.masks[i] = le32(masks + 4 * i);
    } else {
      for (int i = 0; i < 3; ++i) h.masks[i] = le32(info + 40 + 4 * i);
      if (infoSize >= 56) h.masks[3] = le32(info + 52);
    }
    if ((h.masks[0] | h.masks[1] | h.masks[2]) == 0) {
      const quint32 alpha = h.masks[3];
      h.masks = usualMasks;
      h.masks[3] = alpha;
    }
    for (quint32 m : h.masks)
      if (!isContiguous(m)) return false;
  } else if (bits == 16) {
    h.masks = {0x7C00u, 0x03E0u, 0x001Fu, 0};
  } else if (bits == 32) {
    h.masks = {0xFF0000u, 0xFF00u, 0xFFu, 0};
    // Icons keep their transparency in the fourth byte; so do bitmaps whose newer header
    // names that byte as alpha.
    if (kind_ == Kind::Icon || (!os2 && infoSize >= 56 && le32(info + 52) == 0xFF000000u)) h.masks[3] = 0xFF000000u;
  }

  const qint64 entryBytes = core ? 3 : 4;
  const qint64 paletteStart = base + infoSize + maskBytes;
  qint64 paletteEntries = coloursUsed;
  if (paletted && (coloursUsed == 0 || coloursUsed > (1u << bits))) paletteEntries = qint64(1) << bits;
  if (paletted) {
    std::vector<uchar> raw(std::size_t(paletteEntries * entryBytes));
    const qint64 got = seekWithin(device_, paletteStart)
                           ? std::max<qint64>(0, device_->read(reinterpret_cast<char*>(raw.data()), qint64(raw.size())))
                           : 0;
    h.palette.reserve(int(paletteEntries));
    for (qint64 i = 0; i + entryBytes <= got; i += entryBytes) h.palette.append(qRgb(raw[i + 2], raw[i + 1], raw[i]));
  }
  // The stated number of colours decides where the pixels start when no file header says.
  const qint64 statedColours = coloursUsed != 0 ? qint64(coloursUsed) : (paletted ? qint64(1) << bits : 0);
  h.pixelOffset = paletteStart + statedColours * entryBytes;
  if (kind_ == Kind::File && bitsOffset >= paletteStart) h.pixelOffset = bitsOffset;
  h.rowBytes = ((h.width * bits + 31) / 32) * 4;
  headerRead_ = true;
  return true;
}

QImage DibReader::read(QSize target) {
  if (!headerRead_) return QImage();
  const DibHeader& h = header_;
  const bool reduce = kind_ != Kind::Icon && target.isValid() && !target.isEmpty() && target.width() < h.width &&
                      target.height() < h.height;
  std::unique_ptr<DibRowTarget> rows;
  if (reduce)
    rows = std::make_unique<ReducingRowTarget>(h.size(), target, h.masks[3] != 0);
  else
    rows = std::make_unique<WholeRowTarget>(
        h.size(), h.compression != DibHeader::Compression::Rgb && h.compression != DibHeader::Compression::Bitfields);
  Decoder decoder(device_, h, *rows);
  if (!decoder.run()) return QImage();

  // Writers that do not know about alpha leave the fourth byte at 0: such a bitmap is
  // meant to be opaque, and an icon then takes its transparency from the AND mask.
  const bool alphaCounts = decoder.alphaInUse() && decoder.anyAlphaAboveZero();
  bool transparent = decoder.incomplete() || (alphaCounts && decoder.anyAlphaBelowFull());
  if (decoder.alphaInUse() && !alphaCounts) rows->makeOpaque();
  if (kind_ == Kind::Icon && !alphaCounts) {
    const qint64 maskRowBytes = ((h.width + 31) / 32) * 4;
    std::vector<uchar> maskRow(static_cast<std::size_t>(maskRowBytes));
    if (seekWithin(device_, h.pixelOffset + h.rowBytes * h.height)) {
      for (qint64 row = 0; row < h.height; ++row) {
        if (device_->read(reinterpret_cast<char*>(maskRow.data()), maskRowBytes) != maskRowBytes) break;
        const qint64 y = h.topDown ? row : h.height - 1 - row;
        QRgb* out = rows->row(y);
        for (qint64 x = 0; x < h.width; ++x)
          if ((maskRow[std::size_t(x >> 3)] >> (7 - (x & 7))) & 1) {
            out[x] = 0;
            transparent = true;
          }
      }
    }
  }
  return rows->finish(transparent);
}
