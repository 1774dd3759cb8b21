#pragma once

// What the picture fuzz targets check on any bytes, shared with the unit test that runs
// their seed corpora: the readers must not crash, hang or read outside their data, and
// what they decode must be exactly as large as they said it would be.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdlib>

#include "pictures/DibReader.h"
#include "pictures/IconFile.h"

namespace picturefuzzing {

// Large enough for every seed, small enough to keep the fuzzer fast.
inline constexpr qint64 kMaxPixels = 1024 * 1024;

inline void bitmap(const QByteArray& bytes) {
  for (DibReader::Kind kind : {DibReader::Kind::File, DibReader::Kind::Bare, DibReader::Kind::Icon}) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    DibReader reader(&buffer, kind);
    if (!reader.readHeader() || reader.header().pixelCount() > kMaxPixels) continue;
    const QSize size = reader.header().size();
    const QImage whole = reader.read();
    if (!whole.isNull() && whole.size() != size) std::abort();
    if (kind == DibReader::Kind::Icon || size.width() < 2 || size.height() < 2) continue;
    const QSize target((size.width() + 1) / 2, (size.height() + 2) / 3);
    const QImage reduced = reader.read(target);
    if (whole.isNull() != reduced.isNull()) std::abort();
    if (!reduced.isNull() && reduced.size() != target) std::abort();
  }
}

inline void icon(const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  IconFile icon(&buffer);
  if (!icon.readDirectory()) return;
  int tried = 0;
  for (const IconFile::Entry& entry : icon.entries()) {
    if (qint64(entry.size.width()) * entry.size.height() > kMaxPixels) continue;
    const QImage image = icon.read(entry);
    if (!image.isNull() && !entry.png && image.size() != entry.size) std::abort();
    if (++tried == 4) break;
  }
}

}  // namespace picturefuzzing
