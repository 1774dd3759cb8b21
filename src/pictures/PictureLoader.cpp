#include "pictures/PictureLoader.h"

#include <QFile>
#include <QImageReader>
#include <memory>

#include "core/AppError.h"
#include "core/RuntimeErrors.h"
#include "pictures/metafile/Metafile.h"

namespace {

int gAllocationLimitMiB = PictureLoader::kDefaultAllocationLimitMiB;

// Qt keeps its own limit as a backstop for sizes a header does not tell in advance; ours
// speaks first and clearly, so Qt's sits a little above it.
constexpr int kQtLimitHeadroomMiB = 64;

constexpr qint64 kBytesPerDecodedPixel = 4;  // every format decodes to at most 32-bit pixels

AppError tooLargeError(QSize size) {
  return AppError(7, QStringLiteral("Out of memory (the picture of %1 x %2 pixels is larger than %3 MB decoded)")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(gAllocationLimitMiB));
}

// Windows and enhanced metafiles are drawn by our own player, not read by Qt.
const QByteArray kMetafileFormat = QByteArrayLiteral("metafile");

// An opened picture file with its content's format, ready for a reader.
struct OpenedPicture {
  std::unique_ptr<QFile> file;
  QByteArray format;
};

// With an expected identity, the file actually opened must have it: a replacement between
// a check by name and the read cannot slip through.
OpenedPicture openPicture(const QString& path, const FileIdentity* expected = nullptr) {
  if (path.isEmpty()) throw runtimeError(53);
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) throw runtimeErrorFromFile(*file);
  if (expected && (!expected->known || FileIdentity::ofOpenFile(file->handle()) != *expected))
    throw PictureLoader::changedFileError(path);
  const QByteArray head = file->peek(16);
  QByteArray format = PictureLoader::formatOfHeader(head);
  if (format.isEmpty() && metafile::isMetafile(file->peek(metafile::kHeadBytes))) format = kMetafileFormat;
  if (format.isEmpty()) throw invalidPictureError();
  return {std::move(file), std::move(format)};
}

void prepareReader(QImageReader& reader) {
  QImageReader::setAllocationLimit(gAllocationLimitMiB + kQtLimitHeadroomMiB);
  // Pixels as stored: sizes, the EXIF viewer and the effects all speak of the stored picture.
  reader.setAutoTransform(false);
  reader.setDecideFormatFromContent(false);
}

QSize checkedSize(QImageReader& reader) {
  const QSize size = reader.size();
  if (!size.isValid()) {
    // Formats that cannot tell their size in advance are held by Qt's backstop limit.
    if (!reader.canRead()) throw invalidPictureError();
    return size;
  }
  if (size.isEmpty()) throw invalidPictureError();
  const qint64 bytes = qint64(size.width()) * size.height() * kBytesPerDecodedPixel;
  if (bytes > qint64(gAllocationLimitMiB) * 1024 * 1024) throw tooLargeError(size);
  return size;
}

QImage readChecked(QImageReader& reader) {
  QImage image = reader.read();
  if (image.isNull()) {
    if (reader.error() == QImageReader::DeviceError) throw runtimeError(57);
    throw invalidPictureError();
  }
  return image;
}

void checkAllocation(QSize size) {
  const qint64 bytes = qint64(size.width()) * size.height() * kBytesPerDecodedPixel;
  if (bytes > qint64(gAllocationLimitMiB) * 1024 * 1024) throw tooLargeError(size);
}

// A metafile's natural size and its drawing at a size, failing as any damaged picture does.
struct MetafilePicture {
  QByteArray bytes;
  QSize natural;

  // The player reads the whole file; none of this size is a real drawing.
  static constexpr qint64 kLargestFile = qint64(512) * 1024 * 1024;

  explicit MetafilePicture(QFile& file) {
    if (file.size() > kLargestFile) throw runtimeError(7);
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw runtimeError(57);
    const auto size = metafile::naturalSize(bytes);
    if (!size) throw invalidPictureError();
    natural = *size;
  }
  QImage draw(QSize size) const {
    checkAllocation(size);
    QImage image = metafile::render(bytes, size);
    if (image.isNull()) throw invalidPictureError();
    return image;
  }
};

}  // namespace

AppError invalidPictureError() { return AppError(481, QStringLiteral("Invalid picture")); }

namespace PictureLoader {

void setAllocationLimitMiB(int mebibytes) {
  gAllocationLimitMiB = mebibytes > 0 ? mebibytes : kDefaultAllocationLimitMiB;
}
int allocationLimitMiB() { return gAllocationLimitMiB; }

QByteArray formatOfHeader(const QByteArray& b) {
  const auto byte = [&b](int i) { return i < b.size() ? static_cast<unsigned char>(b.at(i)) : 0x100u; };
  if (b.startsWith("BM")) return QByteArrayLiteral("bmp");
  if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) return QByteArrayLiteral("gif");
  if (byte(0) == 0xFF && byte(1) == 0xD8 && byte(2) == 0xFF) return QByteArrayLiteral("jpeg");
  // Icon and cursor directories: reserved 0, type 1 or 2, at least one entry.
  if (b.size() >= 6 && byte(0) == 0 && byte(1) == 0 && byte(3) == 0 && (byte(4) | byte(5)) != 0) {
    if (byte(2) == 1) return QByteArrayLiteral("ico");
    if (byte(2) == 2) return QByteArrayLiteral("cur");
  }
  return {};
}

QSize pictureSize(const QString& path) {
  OpenedPicture opened = openPicture(path);
  if (opened.format == kMetafileFormat) return MetafilePicture(*opened.file).natural;
  QImageReader reader(opened.file.get(), opened.format);
  prepareReader(reader);
  const QSize size = checkedSize(reader);
  if (!size.isValid()) return readChecked(reader).size();
  return size;
}

namespace {
QImage wholePicture(OpenedPicture& opened) {
  if (opened.format == kMetafileFormat) {
    const MetafilePicture picture(*opened.file);
    return picture.draw(picture.natural);
  }
  QImageReader reader(opened.file.get(), opened.format);
  prepareReader(reader);
  checkedSize(reader);
  return readChecked(reader);
}
}  // namespace

QImage loadImage(const QString& path) {
  OpenedPicture opened = openPicture(path);
  return wholePicture(opened);
}

Picture loadPicture(const QString& path) { return Picture(loadImage(path)); }

Picture loadPictureForSize(const QString& path, const std::function<QSize(QSize natural)>& shownSize) {
  OpenedPicture opened = openPicture(path);
  if (opened.format == kMetafileFormat) {
    // Drawn straight at the shown size, larger or smaller, so it stays sharp.
    const MetafilePicture picture(*opened.file);
    const QSize target = shownSize ? shownSize(picture.natural) : QSize();
    if (!target.isValid() || target.isEmpty() || target == picture.natural)
      return Picture(picture.draw(picture.natural));
    return Picture::reduced(picture.draw(target), picture.natural, path,
                            FileIdentity::ofOpenFile(opened.file->handle()));
  }
  QImageReader reader(opened.file.get(), opened.format);
  prepareReader(reader);
  const QSize natural = checkedSize(reader);
  const QSize target = natural.isValid() && shownSize ? shownSize(natural) : QSize();
  const bool reduce =
      target.isValid() && !target.isEmpty() && target.width() < natural.width() && target.height() < natural.height();
  if (!reduce) return Picture(readChecked(reader));
  reader.setScaledSize(target);
  // At this quality Qt's JPEG reader lets libjpeg scale the DCT by up to 1/8 and smooths
  // the rest, so a large photograph is never decoded whole for a small box.
  reader.setQuality(75);
  return Picture::reduced(readChecked(reader), natural, path, FileIdentity::ofOpenFile(opened.file->handle()));
}

QImage loadUnchangedImage(const QString& path, const FileIdentity& identity) {
  OpenedPicture opened = openPicture(path, &identity);
  return wholePicture(opened);
}

AppError changedFileError(const QString& path) {
  return AppError(
      75, QStringLiteral("Path/File access error (the file has changed since its picture was shown: %1)").arg(path));
}

}  // namespace PictureLoader
