#pragma once

// What the picture fuzz targets check on any bytes, shared with the unit test that runs
// their seed corpora: the readers must not crash, hang or read outside their data, and
// what they decode must be exactly as large as they said it would be.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <cstdlib>
#include <optional>

#include "core/AppError.h"
#include "pictures/DibReader.h"
#include "pictures/IconFile.h"
#include "pictures/PictureLoader.h"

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

// The loader as the viewer uses it, on a file: its size from the header, the whole picture,
// the memory it says a view's decode holds at most, and that decode. A BMP, GIF or JPEG
// decodes exactly as large as its size said (upright, as its orientation asks), and no
// decode for a view holds more pixels than the estimate allowed for. Anything else must
// end as an AppError. The allocation limit keeps the inputs' pictures small.
inline void loader(const QString& path) {
  const int savedLimit = PictureLoader::allocationLimitMiB();
  PictureLoader::setAllocationLimitMiB(16);
  QFile file(path);
  const QByteArray format =
      file.open(QIODevice::ReadOnly) ? PictureLoader::formatOfHeader(file.read(16)) : QByteArray();
  file.close();
  std::optional<QSize> size;
  try {
    size = PictureLoader::pictureSize(path);
  } catch (const AppError&) {
  }
  QImage whole;
  try {
    whole = PictureLoader::loadImage(path);
  } catch (const AppError&) {
  }
  const bool sizeKnown = format == "bmp" || format == "gif" || format == "jpeg";
  if (sizeKnown && size && !whole.isNull() && whole.size() != *size) std::abort();

  const auto shown = [](QSize natural) { return natural.scaled(40, 40, Qt::KeepAspectRatio); };
  qint64 estimate = 0;
  try {
    estimate = PictureLoader::decodeMemoryBytes(path, shown);
  } catch (const AppError&) {
  }
  try {
    const Picture picture = PictureLoader::loadPictureForSize(path, shown);
    const QImage& image = picture.image();
    if (sizeKnown && estimate > 0 && qint64(image.width()) * image.height() * 4 > estimate) std::abort();
    if (sizeKnown && !whole.isNull() && picture.naturalSize() != whole.size()) std::abort();
  } catch (const AppError&) {
  }
  PictureLoader::setAllocationLimitMiB(savedLimit);
}

}  // namespace picturefuzzing
