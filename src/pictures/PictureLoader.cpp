#include "pictures/PictureLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <memory>
#include <new>
#include <optional>

#include "core/AppError.h"
#include "core/PixelMemory.h"
#include "core/RuntimeErrors.h"
#include "core/StartupTrace.h"
#include "pictures/DibReader.h"
#include "pictures/GifScreen.h"
#include "pictures/IconFile.h"
#include "pictures/PictureOrientation.h"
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
// Only a regular file is ever opened as a picture: opening a named pipe blocks until a writer
// comes, and opening a device can have effects of its own. The name is looked at before the
// open, the open cannot block, and the file actually opened is looked at again, so a pipe
// swapped in between the look and the open is refused as well.
std::unique_ptr<QFile> openRegularFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (::stat(name.constData(), &info) != 0) throw runtimeErrorFromErrno(errno == ENOTDIR ? ENOENT : errno);
  if (S_ISDIR(info.st_mode)) throw runtimeError(75);
  if (!S_ISREG(info.st_mode)) throw invalidPictureError();
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw runtimeErrorFromErrno(errno == ENOTDIR ? ENOENT : errno);
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    throw invalidPictureError();
  }
  auto file = std::make_unique<QFile>(path);
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw runtimeError(75);
  }
  return file;
}

OpenedPicture openPicture(const QString& path, const FileIdentity* expected = nullptr) {
  if (path.isEmpty()) throw runtimeError(53);
  auto file = openRegularFile(path);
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
  // Photographs are turned upright by the orientation our own reader finds (see
  // PictureOrientation.h); Qt's turning, which misses some cameras' numbers, stays off.
  reader.setAutoTransform(false);
  reader.setDecideFormatFromContent(false);
}

void checkDecodedSize(QSize size) {
  if (size.isEmpty()) throw invalidPictureError();
  // Both sides fit in 31 bits, so their product cannot overflow; times 4 it could.
  const qint64 pixels = qint64(size.width()) * size.height();
  if (pixels > qint64(gAllocationLimitMiB) * 1024 * 1024 / kBytesPerDecodedPixel) throw tooLargeError(size);
}

// The size of the picture as shown, once turned as the file asks.
QSize checkedSize(QImageReader& reader, QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone) {
  const QSize size = uprightSize(reader.size(), turn);
  if (!size.isValid()) {
    // Formats that cannot tell their size in advance are held by Qt's backstop limit.
    if (!reader.canRead()) throw invalidPictureError();
    return size;
  }
  checkDecodedSize(size);
  return size;
}

// `into` may hold memory of the size and format the reader will deliver; the reader then
// decodes into it instead of asking for fresh memory.
QImage readChecked(QImageReader& reader, QImage into = QImage()) {
  if (!reader.read(&into) || into.isNull()) {
    if (reader.error() == QImageReader::DeviceError) throw runtimeError(57);
    throw invalidPictureError();
  }
  return into;
}

// Memory for a whole colour JPEG of the stored size, from the large-picture allocator: the
// reader keeps a picture it is handed when size and format match, and a large photograph
// then costs a few huge-page faults instead of one fault per 4 KiB page.
QImage memoryForWholeJpeg(QSize stored) {
  if (!stored.isValid() || qint64(stored.width()) * stored.height() * 4 < qint64(PixelMemory::kMappedFrom)) return {};
  return PixelMemory::zeroedImage(stored, QImage::Format_RGB32);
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
    checkDecodedSize(size);
    QImage image = metafile::render(bytes, size);
    if (image.isNull()) throw invalidPictureError();
    return image;
  }
};

// The size to decode at for a view showing the natural size as shownSize says; invalid
// when the whole picture is wanted (no view, or the view shows it no smaller).
QSize reducedSize(QSize natural, const std::function<QSize(QSize)>& shownSize) {
  if (!shownSize || !natural.isValid()) return {};
  const QSize target = shownSize(natural);
  if (target.isValid() && !target.isEmpty() && target.width() < natural.width() && target.height() < natural.height())
    return target;
  return {};
}

QImage smoothlyReduced(const QImage& image, QSize target) {
  if (!target.isValid()) return image;
  return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A picture and the size of the whole of it.
struct Decoded {
  QImage image;
  QSize natural;
};

Decoded decodeBitmap(QIODevice* file, const std::function<QSize(QSize)>& shownSize) {
  DibReader reader(file, DibReader::Kind::File);
  if (!reader.readHeader()) throw invalidPictureError();
  const QSize natural = reader.header().size();
  checkDecodedSize(natural);
  QImage image = reader.read(reducedSize(natural, shownSize));
  if (image.isNull()) throw invalidPictureError();
  return {std::move(image), natural};
}

// An icon or cursor shows its largest entry, and of those the deepest; an entry that does
// not decode gives way to the next.
Decoded decodeIcon(QIODevice* file, const std::function<QSize(QSize)>& shownSize) {
  IconFile icon(file);
  if (!icon.readDirectory()) throw invalidPictureError();
  checkDecodedSize(icon.entries().front().size);
  QImageReader::setAllocationLimit(gAllocationLimitMiB + kQtLimitHeadroomMiB);
  for (const IconFile::Entry& entry : icon.entries()) {
    checkDecodedSize(entry.size);
    const QImage image = icon.read(entry);
    if (image.isNull()) continue;
    return {smoothlyReduced(image, reducedSize(image.size(), shownSize)), image.size()};
  }
  throw invalidPictureError();
}

Decoded decodeGif(QIODevice* file, const std::function<QSize(QSize)>& shownSize) {
  const std::optional<QRect> firstImage = gifFirstImageRect(file);
  const std::optional<QSize> screen = gifDecodedSize(file);
  if (!file->seek(0)) throw runtimeError(57);
  QImage image;
  {
    // The reader keeps a reference to the frame it made; once it is gone the frame is ours
    // alone, and the steps below change it in place instead of copying the whole screen.
    QImageReader reader(file, "gif");
    prepareReader(reader);
    if (screen)
      checkDecodedSize(*screen);
    else
      checkedSize(reader);
    image = readChecked(reader);
  }
  if (firstImage) clearOutsideFirstImage(image, *firstImage);
  const QSize natural = image.size();
  const QSize target = reducedSize(natural, shownSize);
  // Smooth scaling works on premultiplied pixels and would convert a copy.
  if (target.isValid() && image.format() == QImage::Format_ARGB32) image.convertTo(QImage::Format_ARGB32_Premultiplied);
  return {smoothlyReduced(image, target), natural};
}

Decoded decodeJpeg(QIODevice* file, const std::function<QSize(QSize)>& shownSize) {
  const QImageIOHandler::Transformations turn = storedTransformation(*file);
  QImageReader reader(file, "jpeg");
  prepareReader(reader);
  const QSize natural = checkedSize(reader, turn);
  const QSize target = reducedSize(natural, shownSize);
  if (!target.isValid()) return {turnedUpright(readChecked(reader, memoryForWholeJpeg(reader.size())), turn), natural};
  // The picture is scaled as stored, then turned.
  reader.setScaledSize(uprightSize(target, turn));
  // At this quality Qt's JPEG reader lets libjpeg scale the DCT by up to 1/8 and smooths
  // the rest, so a large photograph is never decoded whole for a small box.
  reader.setQuality(75);
  return {turnedUpright(readChecked(reader), turn), natural.isValid() ? natural : target};
}

Decoded decode(OpenedPicture& opened, const std::function<QSize(QSize)>& shownSize) {
  QIODevice* file = opened.file.get();
  try {
    if (opened.format == kMetafileFormat) {
      // Drawn straight at the shown size, larger or smaller, so it stays sharp.
      const MetafilePicture picture(*opened.file);
      const QSize target = shownSize ? shownSize(picture.natural) : QSize();
      const bool whole = !target.isValid() || target.isEmpty() || target == picture.natural;
      return {picture.draw(whole ? picture.natural : target), picture.natural};
    }
    if (opened.format == "bmp") return decodeBitmap(file, shownSize);
    if (opened.format == "ico" || opened.format == "cur") return decodeIcon(file, shownSize);
    if (opened.format == "gif") return decodeGif(file, shownSize);
    return decodeJpeg(file, shownSize);
  } catch (const std::bad_alloc&) {
    throw runtimeError(7);
  }
}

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
  QIODevice* file = opened.file.get();
  if (opened.format == "bmp") {
    DibReader reader(file, DibReader::Kind::File);
    if (!reader.readHeader()) throw invalidPictureError();
    return reader.header().size();
  }
  if (opened.format == "ico" || opened.format == "cur") {
    IconFile icon(file);
    if (!icon.readDirectory()) throw invalidPictureError();
    return icon.entries().front().size;
  }
  if (opened.format == "gif") {
    if (const std::optional<QSize> screen = gifDecodedSize(file)) {
      checkDecodedSize(*screen);
      return *screen;
    }
  }
  const QImageIOHandler::Transformations turn =
      opened.format == "jpeg" ? storedTransformation(*file) : QImageIOHandler::TransformationNone;
  QImageReader reader(file, opened.format);
  prepareReader(reader);
  const QSize size = checkedSize(reader, turn);
  if (!size.isValid()) return uprightSize(readChecked(reader).size(), turn);
  return size;
}

QImage loadImage(const QString& path) {
  OpenedPicture opened = openPicture(path);
  return decode(opened, nullptr).image;
}

Picture loadPicture(const QString& path) { return Picture(loadImage(path)); }

Picture loadPictureForSize(const QString& path, const std::function<QSize(QSize natural)>& shownSize) {
  StartupTrace::mark("decode: begin");
  OpenedPicture opened = openPicture(path);
  const FileIdentity identity = FileIdentity::ofOpenFile(opened.file->handle());
  Decoded decoded = decode(opened, shownSize);
  StartupTrace::mark("decode: end");
  if (decoded.image.size() == decoded.natural) return Picture(std::move(decoded.image));
  return Picture::reduced(std::move(decoded.image), decoded.natural, path, identity);
}

qint64 decodeMemoryBytes(const QString& path, const std::function<QSize(QSize natural)>& shownSize) {
  OpenedPicture opened = openPicture(path);
  const auto bytesOf = [](QSize size) { return size.isValid() ? qint64(size.width()) * size.height() * 4 : 0; };
  // The player holds the file and draws at the shown size, never larger than the natural.
  if (opened.format == kMetafileFormat) return opened.file->size();
  QIODevice* file = opened.file.get();
  if (opened.format == "bmp") {
    DibReader reader(file, DibReader::Kind::File);
    if (!reader.readHeader()) throw invalidPictureError();
    const QSize natural = reader.header().size();
    const QSize target = reducedSize(natural, shownSize);
    return target.isValid() ? bytesOf(target) + bytesOf(QSize(natural.width(), 1)) : bytesOf(natural);
  }
  if (opened.format == "ico" || opened.format == "cur") {
    IconFile icon(file);
    if (!icon.readDirectory()) throw invalidPictureError();
    return 2 * bytesOf(icon.entries().front().size);
  }
  // A GIF decodes to its whole screen and is reduced from there.
  const auto gifBytes = [&](QSize natural) { return bytesOf(natural) + bytesOf(reducedSize(natural, shownSize)); };
  if (opened.format == "gif") {
    if (const std::optional<QSize> screen = gifDecodedSize(file)) return gifBytes(*screen);
  }
  const QImageIOHandler::Transformations turn =
      opened.format == "jpeg" ? storedTransformation(*file) : QImageIOHandler::TransformationNone;
  QImageReader reader(file, opened.format);
  prepareReader(reader);
  const QSize natural = uprightSize(reader.size(), turn);
  if (!natural.isValid()) return 0;
  if (opened.format == "gif") return gifBytes(natural);
  const QSize target = reducedSize(natural, shownSize);
  if (!target.isValid()) return bytesOf(natural);
  // libjpeg scales by 1/2, 1/4 or 1/8 while decoding, no further than the target allows.
  int scale = 1;
  while (scale < 8 && natural.width() / (scale * 2) >= target.width() &&
         natural.height() / (scale * 2) >= target.height())
    scale *= 2;
  return bytesOf(QSize((natural.width() + scale - 1) / scale, (natural.height() + scale - 1) / scale)) +
         bytesOf(target);
}

QImage loadUnchangedImage(const QString& path, const FileIdentity& identity) {
  OpenedPicture opened = openPicture(path, &identity);
  return decode(opened, nullptr).image;
}

AppError changedFileError(const QString& path) {
  return AppError(
      75, QStringLiteral("Path/File access error (the file has changed since its picture was shown: %1)").arg(path));
}

}  // namespace PictureLoader
