/*
 * Reads the directory of an icon or cursor file and decodes its entries. readDirectory checks the
 * 6-byte header, walks the 16-byte entries, and reads each entry's own PNG or bitmap header from
 * its first bytes. Entries with neither kind of header are dropped, and the rest are ordered for
 * showing. read takes one of those entries and decodes its whole byte range, so readDirectory must
 * have run first.
 */
#include "pictures/IconFile.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageReader>
#include <algorithm>

#include "pictures/DibReader.h"

namespace {
constexpr qint64 kDirectoryHeaderBytes = 6;
constexpr qint64 kEntryBytes = 16;
constexpr qint64 kHeaderPeekBytes = 64;
const QByteArray kPngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

// ICO fields are little-endian, while PNG's IHDR fields are big-endian.
quint16 le16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const uchar* p) {
  return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}
quint32 be32(const uchar* p) {
  return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

QByteArray bytesAt(QIODevice* device, qint64 offset, qint64 size) {
  // Gives an empty array for a negative offset, a size of 0 or less, an offset at or past the end,
  // or a failed seek. Near the end the read can return fewer bytes than asked.
  if (offset < 0 || size <= 0 || offset >= device->size() || !device->seek(offset)) return {};
  return device->read(size);
}

// Width, height and bits a pixel from a PNG's IHDR chunk.
bool readPngHeader(const QByteArray& head, IconFile::Entry& entry) {
  // The 8-byte signature comes first, then the chunk length, then "IHDR" at 12, the width at 16,
  // the height at 20, the bit depth at 24 and the colour type at 25, so 26 bytes are needed.
  if (head.size() < 26 || !head.startsWith(kPngSignature) || head.mid(12, 4) != "IHDR") return false;
  const auto* p = reinterpret_cast<const uchar*>(head.constData());
  const quint32 width = be32(p + 16), height = be32(p + 20);
  // Larger sides would not fit the int of a QSize.
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return false;
  int channels = 1;
  // Colour type 2 is RGB, 4 is grey with alpha and 6 is RGBA. Grey and palette count as one
  // channel. An 8-bit RGBA PNG gives a depth of 32.
  switch (p[25]) {
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: channels = 1; break;
  }
  entry.size = QSize(int(width), int(height));
  entry.depth = p[24] * channels;
  entry.png = true;
  return true;
}
}  // namespace

IconFile::IconFile(QIODevice* device) : device_(device) {}

bool IconFile::readDirectory() {
  entries_.clear();
  const QByteArray head = bytesAt(device_, 0, kDirectoryHeaderBytes);
  if (head.size() < kDirectoryHeaderBytes) return false;
  const auto* h = reinterpret_cast<const uchar*>(head.constData());
  const int type = le16(h + 2);
  const int count = le16(h + 4);
  // The reserved word must be 0, the type 1 (icon) or 2 (cursor), and there must be at least one
  // entry.
  if (le16(h) != 0 || (type != 1 && type != 2) || count == 0) return false;
  const QByteArray directory = bytesAt(device_, kDirectoryHeaderBytes, count * kEntryBytes);
  const qint64 fileSize = device_->size();
  // Only whole 16-byte entries in what the read returned are walked, so a short file ends the loop
  // early.
  for (qint64 i = 0; i + kEntryBytes <= directory.size(); i += kEntryBytes) {
    const auto* e = reinterpret_cast<const uchar*>(directory.constData() + i);
    Entry entry;
    entry.offset = le32(e + 12);
    // Clamped to what is left of the file. For example, offset 1000 with 5000 claimed in a
    // 3000-byte file gives 2000. An offset past the end gives a negative count and the entry is
    // skipped.
    entry.bytes = std::min<qint64>(le32(e + 8), fileSize - entry.offset);
    if (entry.offset < kDirectoryHeaderBytes || entry.bytes <= 0) continue;
    // At most 64 bytes are read, which covers the 26 that the IHDR check needs.
    const QByteArray peek = bytesAt(device_, entry.offset, std::min(entry.bytes, kHeaderPeekBytes));
    if (!readPngHeader(peek, entry)) {
      // QBuffer takes a non-const array, so the const peek is copied.
      QByteArray copy = peek;
      QBuffer buffer(&copy);
      buffer.open(QIODevice::ReadOnly);
      DibReader dib(&buffer, DibReader::Kind::Icon);
      if (!dib.readHeader()) continue;
      entry.size = dib.header().size();
      entry.depth = dib.header().bitCount;
    }
    entries_.push_back(entry);
  }
  // Sorts by area (computed in 64 bits), then by depth. Being stable, it keeps the earliest entry
  // among equals.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    const qint64 areaA = qint64(a.size.width()) * a.size.height(), areaB = qint64(b.size.width()) * b.size.height();
    if (areaA != areaB) return areaA > areaB;
    return a.depth > b.depth;
  });
  return !entries_.empty();
}

QImage IconFile::read(const Entry& entry) const {
  QByteArray bytes = bytesAt(device_, entry.offset, entry.bytes);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  if (entry.png) {
    QImageReader reader(&buffer, "png");
    // The bytes are taken as PNG without sniffing, because the directory pass already recognised
    // the signature.
    reader.setDecideFormatFromContent(false);
    return reader.read();
  }
  DibReader dib(&buffer, DibReader::Kind::Icon);
  if (!dib.readHeader()) return QImage();
  return dib.read();
}
